/*
 * Owns a bitmap as two heap blocks, the header with its colour table and the pixel rows, which
 * exist together or not at all. Create makes both and Free drops both, while the row, copy and
 * draw methods do nothing on an empty buffer. Width, height and depth must match the blocks, since
 * every row address is worked out from them.
 */
#include "Common/CDib/PixelBuffer.h"

#include <cstdlib>
#include <cstring>

#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Drawing.h"

namespace vd {

// A failed Create raises nothing here; HasHeader() then tells that the buffer is empty.
PixelBuffer::PixelBuffer(int width, int height, int bits) { Create(width, height, bits); }

PixelBuffer::~PixelBuffer() { Free(); }

void PixelBuffer::Free() {
  std::free(header_);
  std::free(pixels_);
  header_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = bits_ = 0;
}

bool PixelBuffer::Create(int width, int height, int bits) {
  cutShort = false;
  // Equal geometry keeps the blocks and whatever pixels they hold; only a newly made buffer starts
  // black.
  if (header_ && width == width_ && height == height_ && bits == bits_) return true;
  if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize) return false;
  // Depths other than 8, 16, 24 and 32 have no meaning for any part of the product.
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  // Refused sizes returned before this point with the old picture intact, but running out of
  // memory below leaves the buffer empty.
  Free();
  size_t tableBytes = bits == 8 ? 256 * 4 : 0;
  // Rounded up to 4 bytes: 5 pixels of 24 bits take 15 bytes and get 16.
  size_t rowBytes = RowBytesFor(width, bits);
  size_t imageBytes = rowBytes * size_t(height);
  header_ = static_cast<uint8_t*>(std::malloc(kInfoHeaderSize + tableBytes));
  pixels_ = static_cast<uint8_t*>(std::malloc(imageBytes + 4));
  if (!header_ || !pixels_) {
    Free();
    return false;
  }
  std::memset(pixels_, 0, imageBytes);
  std::memset(pixels_ + imageBytes, 0, 4);
  uint8_t* h = header_;
  std::memset(h, 0, kInfoHeaderSize);
  StoreLE32(h + 0, 40);
  StoreLE32(h + 4, uint32_t(width));
  StoreLE32(h + 8, uint32_t(height));
  StoreLE16(h + 12, 1);
  StoreLE16(h + 14, uint16_t(bits));
  StoreLE32(h + 24, 1600);
  StoreLE32(h + 28, 1600);
  for (size_t i = 0; i < tableBytes / 4; ++i) {
    uint8_t* e = h + kInfoHeaderSize + i * 4;
    // The default table is a grey ramp, so index 200 shows as grey 200 until a reader replaces it.
    e[0] = e[1] = e[2] = uint8_t(i);
    e[3] = 0;
  }
  width_ = width;
  height_ = height;
  bits_ = bits;
  return true;
}

void PixelBuffer::PutRow(int i, const uint8_t* source) {
  if (!header_ || i < 0 || i >= height_) return;
  std::memcpy(Row(i), source, RowBytes());
}

void PixelBuffer::GetRow(int i, uint8_t* destination, size_t maxBytes) const {
  if (!header_ || i < 0 || i >= height_) return;
  // The smaller count wins, so a short destination gets only the start of the row.
  size_t n = RowBytes() < maxBytes ? RowBytes() : maxBytes;
  std::memcpy(destination, Row(i), n);
}

bool PixelBuffer::CopyTo(PixelBuffer* target, bool resize) const {
  if (!target || !header_) return false;
  if (resize && !target->Create(width_, height_, bits_)) return false;
  // Without resize the caller promises equal geometry; refuse rather than overrun if not.
  if (target->width_ != width_ || target->height_ != height_ || target->bits_ != bits_) return false;
  // Equal geometry means equal padding, so one copy covers all rows; the colour table is not
  // copied.
  std::memcpy(target->pixels_, pixels_, RowBytes() * size_t(height_));
  return true;
}

void PixelBuffer::Draw(const DrawRect& d, void* deviceContext) {
  if (!header_) return;
  int32_t h = d.bottom - d.top;
  // A rectangle with top 100 and bottom 20 is drawn 80 high, still from its top value.
  if (h < 0) h = -h;
  StretchPixels(deviceContext, d.left, d.top, d.right - d.left, h, width_, height_, header_, pixels_);
}

}  // namespace vd
