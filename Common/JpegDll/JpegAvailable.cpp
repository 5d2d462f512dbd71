/*
 * Tests for the JPEG library by opening and closing it, and holds the replaceable file name that
 * the test and the reader share.
 */
#include "Common/JpegDll/JpegAvailable.h"

#include <string>

#include "Common/CrossPlatform/Platform.h"

namespace vd {

namespace {
std::string g_libraryFile = kJpegLibraryFile;
}

const char* JpegLibraryFile() { return g_libraryFile.c_str(); }
void SetJpegLibraryFile(const char* fileName) { g_libraryFile = fileName ? fileName : kJpegLibraryFile; }

bool JpegAvailable() {
  void* library = OpenLibrary(JpegLibraryFile());
  if (!library) return false;
  CloseLibrary(library);
  return true;
}

}  // namespace vd
