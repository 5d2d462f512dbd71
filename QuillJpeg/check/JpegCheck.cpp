// Decodes JPEG files through the run-time library, as the plug-in does, and prints for each its
// result, size and a hash of its pixels (top row first, blue-green-red, no padding). The native and
// the Windows build print the same lines for the same files; check_wine.sh compares them.
#include <cstdint>
#include <cstdio>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/JpegDll/JpegAvailable.h"
#include "Common/JpegDll/JpegReader.h"

namespace {

// One line for one file; false when the picture could not be read.
bool Check(const char* path) {
  vd::FileSpec file;
  file.SetPath(path);
  vd::PictureStream stream;
  if (!stream.Open(file, vd::PictureStream::kRead)) {
    std::printf("%s: cannot open\n", path);
    return false;
  }
  vd::PixelBuffer buffer(0, 0, 0);
  bool available = vd::JpegAvailable();
  int result = vd::ReadJpeg(buffer, stream);
  uint64_t hash = 14695981039346656037ull;
  for (int y = buffer.Height() - 1; y >= 0; --y) {
    const uint8_t* p = buffer.Row(y);
    for (int i = 0; i < buffer.Width() * 3; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
  std::printf("available %d result %d size %dx%d pixels %016llx\n", available ? 1 : 0, result, buffer.Width(),
              buffer.Height(), (unsigned long long)hash);
  return result == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: quilljpeg_check picture.jpg...\n");
    return 2;
  }
  bool all = true;
  for (int i = 1; i < argc; ++i) all = Check(argv[i]) && all;
  return all ? 0 : 1;
}
