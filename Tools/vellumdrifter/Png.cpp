/*
 * Holds the tool's error line and its PNG writer. WritePng converts one row at a time from BGRA to
 * RGB or RGBA and passes it to libpng, so the caller's image is left unchanged. It shares no state
 * between calls, which lets FrameWriter's workers run it at the same time on different files.
 */
#include <png.h>

#include <cstdio>
#include <vector>

#include "Commands.h"

namespace vdtool {

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "vellumdrifter: %s\n", message.c_str());
  return code;
}

bool WritePng(const std::string& path, int width, int height, const unsigned char* bgra, bool alpha) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns non-zero; a failure
  // in a later png call therefore lands here and returns false.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  int channels = alpha ? 4 : 3;
  std::vector<unsigned char> row(size_t(width) * size_t(channels));
  for (int y = 0; y < height; ++y) {
    // Rows are taken as width * 4 bytes with no padding between them.
    const unsigned char* s = bgra + size_t(y) * size_t(width) * 4;
    for (int x = 0; x < width; ++x) {
      row[size_t(x) * channels + 0] = s[4 * x + 2];
      row[size_t(x) * channels + 1] = s[4 * x + 1];
      row[size_t(x) * channels + 2] = s[4 * x + 0];
      if (alpha) row[size_t(x) * channels + 3] = s[4 * x + 3];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at the close, so a full disk can show up here first.
  bool ok = std::fclose(f) == 0;
  return ok;
}

}  // namespace vdtool
