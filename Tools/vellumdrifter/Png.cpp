/*
 * Encodes BGRA frames as PNG files and words the tool's messages about pictures. WritePng opens a
 * temporary file, WriteRows drives libpng through the PngSink callbacks, and the result is either
 * committed or removed. The callbacks store the system's error in the sink before libpng's error
 * path jumps back into WriteRows, so WritePng can still report the reason.
 */
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Commands.h"
#include "OutputFiles.h"

namespace vdtool {

// Returns the code it was given, so a caller can report and leave in one statement.
int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "vellumdrifter: %s\n", message.c_str());
  return code;
}

void ExplainPictureFailure(const std::string& message) {
  if (message.find("Can't read") != std::string::npos || message.find("Images must") != std::string::npos)
    std::fputs("vellumdrifter: pictures are read from BMP, Targa, TIFF, Photoshop, JPEG and PNG files\n", stderr);
}

// Returns text only when the library is absent and the file starts with the JPEG marker bytes FF
// D8 FF. An unreadable or shorter file gives an empty string, which leaves the caller to its own
// message.
std::string MissingJpegLibrary(const std::string& picture, bool jpegAvailable) {
  if (jpegAvailable) return "";
  FILE* f = std::fopen(picture.c_str(), "rb");
  if (!f) return "";
  unsigned char b[3] = {};
  size_t n = std::fread(b, 1, 3, f);
  std::fclose(f);
  if (n != 3 || b[0] != 0xFF || b[1] != 0xD8 || b[2] != 0xFF) return "";
  return "JPEG pictures need libQuillJpeg.so, which is neither beside the tool nor in ../lib/vellumdrifter/ "
         "(cmake --install puts it there)";
}

void Warn(const std::string& message) { std::fprintf(stderr, "vellumdrifter: warning: %s\n", message.c_str()); }

void WarnPictureCutShort(const std::string& picture) {
  Warn(picture + ": the picture is cut short (its file ends early); the part it lacks renders flat grey or black");
}

namespace {

// libpng's own messages never reach the user: a failed write is reported once, with the
// system's reason, by the caller.
struct PngSink {
  FILE* file = nullptr;
  int error = 0;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, sink->file) != length) {
    // EIO stands in when errno is zero, since zero in the sink means no system error.
    sink->error = errno ? errno : EIO;
    png_error(png, "write");
  }
}
void FlushBytes(png_structp png) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (std::fflush(sink->file) != 0 && !sink->error) sink->error = errno ? errno : EIO;
}
void Silent(png_structp, png_const_charp) {}
// libpng requires its error handler not to return; the jump lands at the setjmp in WriteRows.
[[noreturn]] void Abandon(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool WriteRows(FILE* f, PngSink& sink, int width, int height, const unsigned char* bgra, bool alpha) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Abandon, Silent);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<unsigned char> row;
  // Reached with null structures when creation failed, and a second time through png_longjmp when
  // a later libpng call fails. Both ways free what exists and return false; the file stays open
  // for WritePng to close.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, WriteBytes, FlushBytes);
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  int channels = alpha ? 4 : 3;
  row.resize(size_t(width) * size_t(channels));
  for (int y = 0; y < height; ++y) {
    const unsigned char* s = bgra + size_t(y) * size_t(width) * 4;
    for (int x = 0; x < width; ++x) {
      // Swaps blue and red: the source pixel is B, G, R, A, while PNG stores R, G, B and then A.
      // Without alpha the fourth source byte is dropped, so a row of 1280 pixels shrinks from 5120
      // to 3840 bytes.
      row[size_t(x) * channels + 0] = s[4 * x + 2];
      row[size_t(x) * channels + 1] = s[4 * x + 1];
      row[size_t(x) * channels + 2] = s[4 * x + 0];
      if (alpha) row[size_t(x) * channels + 3] = s[4 * x + 3];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const unsigned char* bgra, bool alpha, std::string& why) {
  std::string temporary = TemporaryNameFor(path);
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  PngSink sink;
  sink.file = f;
  // Cleared so that an error left by an earlier call is not reported as this write's reason.
  errno = 0;
  bool ok = WriteRows(f, sink, width, height, bgra, alpha);
  // Buffered bytes may reach the disk only at fclose, so its failure counts too. An earlier
  // encoding failure keeps its own reason.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    sink.error = errno ? errno : EIO;
  }
  if (!ok) {
    why = sink.error ? std::strerror(sink.error) : "the picture could not be encoded";
    std::remove(temporary.c_str());
    return false;
  }
  return CommitFile(temporary, path, why);
}

}  // namespace vdtool
