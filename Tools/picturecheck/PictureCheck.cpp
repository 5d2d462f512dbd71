// picturecheck FOLDER FILE...: reads each picture file through the loader's format dispatch
// and prints one line per file, "result bits width height"; a picture that was read is also
// written to FOLDER/<file name>.rgba as top-down red, green, blue, alpha bytes (grey pictures
// as equal colours, pictures without alpha as alpha 255), to be compared with another decoder.
#include <cstdio>
#include <string>
#include <vector>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/JpegDll/JpegReader.h"

namespace {

std::vector<unsigned char> TopDownRgba(const vd::PixelBuffer& buffer) {
  std::vector<unsigned char> out;
  out.reserve(size_t(buffer.Width()) * size_t(buffer.Height()) * 4);
  const int bytes = buffer.BytesPerPixel();
  for (int y = buffer.Height() - 1; y >= 0; --y) {
    const unsigned char* row = buffer.Row(y);
    for (int x = 0; x < buffer.Width(); ++x) {
      const unsigned char* p = row + size_t(x) * size_t(bytes);
      if (bytes == 1) {
        const unsigned char* entry = buffer.ColorTable() + 4 * p[0];
        out.insert(out.end(), {entry[2], entry[1], entry[0], 255});
      } else {
        out.insert(out.end(), {p[2], p[1], p[0], bytes == 4 ? p[3] : (unsigned char)255});
      }
    }
  }
  return out;
}

std::string BaseName(const std::string& path) {
  const size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: picturecheck FOLDER FILE...\n");
    return 2;
  }
  // JPEG files go to the run-time library as they do when a show loads them.
  vd::InstallJpegReader();
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    vd::FileSpec file;
    file.SetPath(argv[i]);
    vd::PictureStream stream;
    if (!stream.Open(file, vd::PictureStream::kRead)) {
      std::printf("cannot open %s\n", argv[i]);
      ++failures;
      continue;
    }
    vd::PixelBuffer buffer(16, 16, 8);
    const int code = buffer.ReadStream(stream);
    std::printf("%d %d %d %d\n", code, code == 0 ? buffer.BitCount() : 0, code == 0 ? buffer.Width() : 0,
                code == 0 ? buffer.Height() : 0);
    if (code != 0) continue;
    const std::vector<unsigned char> rgba = TopDownRgba(buffer);
    const std::string out = std::string(argv[1]) + "/" + BaseName(argv[i]) + ".rgba";
    FILE* f = std::fopen(out.c_str(), "wb");
    if (!f || std::fwrite(rgba.data(), 1, rgba.size(), f) != rgba.size()) ++failures;
    if (f) std::fclose(f);
  }
  std::fflush(stdout);
  return failures == 0 ? 0 : 1;
}
