// The JPEG decoding library, loaded at run time from "QuillJpeg.dll" (libQuillJpeg.so natively).
#pragma once

namespace vd {

constexpr const char* kJpegLibraryFile = "QuillJpeg.dll";

// Loads the library and unloads it at once; true when it could be loaded.
bool JpegAvailable();

}  // namespace vd
