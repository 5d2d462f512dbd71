// The JPEG library reads pictures by file name, so each input goes through one scratch file
// of this process. The reader loads and unloads the library for every picture; one extra
// reference held here keeps it mapped, as the fuzzer's coverage counters live inside it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Common/CrossPlatform/Platform.h"
#include "Common/JpegDll/JpegAvailable.h"
#include "Common/JpegDll/JpegReader.h"
#include "FuzzReader.h"

namespace {

const std::string& ScratchPath() {
  static const std::string path = "/tmp/fuzz_jpeg-" + std::to_string(long(getpid())) + ".jpg";
  static const bool removeAtExit = std::atexit([] { std::remove(ScratchPath().c_str()); }) == 0;
  (void)removeAtExit;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!vd::OpenLibrary(vd::kJpegLibraryFile)) {
    std::fprintf(stderr, "fuzz_jpeg: %s not found\n", vd::kJpegLibraryFile);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = ScratchPath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  bool written = std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !written) return 0;
  vd::FileSpec file;
  file.SetPath(path.c_str());
  vd::PictureStream stream;
  if (!stream.Open(file, vd::PictureStream::kRead)) return 0;
  vdfuzz::FuzzBuffer buffer;
  int code = vd::ReadJpeg(buffer, stream);
  if (code < vd::kPictureOk || code > vd::kPictureNoMemory) std::abort();
  return 0;
}
