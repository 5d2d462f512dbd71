// The JPEG decoding library, loaded at run time from "QuillJpeg.dll" (libQuillJpeg.so natively).
#pragma once

namespace vd {

constexpr const char* kJpegLibraryFile = "QuillJpeg.dll";

// Loads the library and unloads it at once; true when it could be loaded.
bool JpegAvailable();

// The file the library is loaded from: kJpegLibraryFile unless a test named another one
// (to see the product without the library); null restores kJpegLibraryFile.
const char* JpegLibraryFile();
void SetJpegLibraryFile(const char* fileName);

}  // namespace vd
