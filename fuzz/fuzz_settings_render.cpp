#include <cstddef>
#include <cstdint>

#include "Common/CrossPlatform/Platform.h"
#include "Common/JpegDll/JpegAvailable.h"
#include "SettingsRender.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The show probes the JPEG library, which the fuzz build instruments too: a reference
  // held here keeps it (and its coverage counters) mapped.
  static void* jpeg = vd::OpenLibrary(vd::kJpegLibraryFile);
  static const vdfuzz::SettingsRender render;
  (void)jpeg;
  render.Run(data, size);
  return 0;
}
