#include "Common/JpegDll/JpegAvailable.h"

#include "Common/CrossPlatform/Platform.h"

namespace vd {

bool JpegAvailable() {
  void* library = OpenLibrary(kJpegLibraryFile);
  if (!library) return false;
  CloseLibrary(library);
  return true;
}

}  // namespace vd
