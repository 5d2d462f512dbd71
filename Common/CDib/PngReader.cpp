// PNG pictures through libpng: every bit depth and colour type, interlaced or not. Samples
// of 16 bits keep their high byte; grey pictures without transparency become 8-bit grey
// pictures, everything else 24 bits, or 32 bits when the file has alpha or a transparent
// colour. libpng's warnings are dropped and its errors end the read with a result code.
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "Common/CDib/Readers.h"
#include "Common/CrossPlatform/ByteCursor.h"

namespace vd {

namespace {

// The chunks a picture needs are the header, palette, transparency and pixel data. The rest
// (text, colour profiles, suggested palettes, ...) is skipped, and no chunk is given more than
// 8 MB of memory, so that a damaged length cannot ask for gigabytes.
constexpr png_byte kSkippedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
    "sTER\0tEXt\0tIME\0zTXt";
constexpr int kSkippedChunkCount = int(sizeof kSkippedChunks / 5);
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t(8) << 20;

// Plain data only: libpng leaves a failed read through longjmp, past any destructor.
struct PngSession {
  PictureStream* stream;
  bool outOfMemory;
};

void ReadData(png_structp png, png_bytep data, size_t length) {
  auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
  if (length > size_t(PNG_UINT_31_MAX) || session->stream->Read(data, long(length)) != long(length))
    png_error(png, "file ends early");
}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

png_voidp Allocate(png_structp png, png_alloc_size_t size) {
  void* block = std::malloc(size);
  if (!block) static_cast<PngSession*>(png_get_mem_ptr(png))->outOfMemory = true;
  return block;
}
void Release(png_structp, png_voidp block) { std::free(block); }

int Decode(png_structp png, png_infop info, PixelBuffer& buffer, PngSession& session) {
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    if (rows) png_free(png, rows);
    return session.outOfMemory ? kPictureNoMemory : kPictureDamaged;
  }
  png_set_read_fn(png, &session, ReadData);
  // Sizes are judged here, so that a huge picture gets the size message, not "damaged".
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, colourType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
  if (width > png_uint_32(PixelBuffer::kMaxSize) || height > png_uint_32(PixelBuffer::kMaxSize))
    return kPictureTooLarge;

  const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  const bool grey = !(colourType & PNG_COLOR_MASK_COLOR);
  if (depth == 16) png_set_strip_16(png);
  // Palettes to colours, grey levels of 1 to 4 bits to 8, a transparent colour to alpha.
  png_set_expand(png);
  if (grey && alpha) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const int bits = grey && !alpha ? 8 : alpha ? 32 : 24;
  if (png_get_rowbytes(png, info) != size_t(width) * size_t(bits / 8)) return kPictureUnsupportedCompression;
  if (!buffer.Create(int(width), int(height), bits)) return kPictureNoMemory;
  rows = static_cast<png_bytep*>(png_malloc(png, sizeof(png_bytep) * height));
  // The file's top row is the buffer's last.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = buffer.Row(int(height - 1 - y));
  png_read_image(png, rows);
  png_free(png, rows);
  rows = nullptr;
  return kPictureOk;
}

}  // namespace

bool IsPngSignature(const uint8_t* bytes, size_t length) {
  return length >= kPngSignatureBytes && png_sig_cmp(bytes, 0, kPngSignatureBytes) == 0;
}

bool PngAvailable() { return true; }

int ReadPng(PixelBuffer& buffer, PictureStream& stream) {
  if (!buffer.HasHeader()) return kPictureNoHeader;
  if (!stream.SetPosition(0, PictureStream::kFromStart)) return kPictureDamaged;
  // The header's size is judged before libpng's: a 32-bit libpng refuses a width of hundreds
  // of millions as too large for its memory, which would reach the user as a damaged file.
  uint8_t head[kPngSignatureBytes + 16];
  if (stream.Read(head, long(sizeof head)) == long(sizeof head) && std::memcmp(head + 12, "IHDR", 4) == 0) {
    const uint32_t width = LoadBE32(head + 16), height = LoadBE32(head + 20);
    if ((width > uint32_t(PixelBuffer::kMaxSize) && width <= PNG_UINT_31_MAX) ||
        (height > uint32_t(PixelBuffer::kMaxSize) && height <= PNG_UINT_31_MAX))
      return kPictureTooLarge;
  }
  if (!stream.SetPosition(0, PictureStream::kFromStart)) return kPictureDamaged;
  PngSession session{&stream, false};
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning, &session,
                                             Allocate, Release);
  if (!png) return kPictureNoMemory;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return kPictureNoMemory;
  }
  const int code = Decode(png, info, buffer, session);
  png_destroy_read_struct(&png, &info, nullptr);
  return code;
}

}  // namespace vd
