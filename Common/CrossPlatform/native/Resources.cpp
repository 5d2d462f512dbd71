// The module's bitmaps for the native build, read from the .bmp files compiled in: the
// same description a DIB section of the resource gives in the plug-in.
#include "Common/CrossPlatform/Resources.h"

#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/native/BitmapResourceData.h"

namespace vd {

namespace {

// File header (14 bytes) and the information header that follows it.
constexpr size_t kPixelOffset = 10;
constexpr size_t kInfoHeader = 14;

bool ReadBitmapFile(const uint8_t* bytes, size_t size, ResourceBitmap& out) {
  ByteReader file(bytes, size);
  if (file.U8() != 'B' || file.U8() != 'M') return false;
  file.Seek(kPixelOffset);
  uint32_t pixels = file.U32();
  file.Seek(kInfoHeader);
  uint32_t headerSize = file.U32();
  int32_t width = file.I32();
  int32_t height = file.I32();
  uint16_t planes = file.U16();
  uint16_t bpp = file.U16();
  uint32_t compression = file.U32();
  if (!file.Ok() || headerSize < 40 || planes != 1 || compression != 0) return false;
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  int stride = ((width * bpp + 31) / 32) * 4;
  size_t bytesNeeded = size_t(stride) * size_t(height);
  if (pixels > size || bytesNeeded > size - pixels) return false;
  out.width = width;
  out.height = height;
  out.bitsPerPixel = bpp;
  out.stride = stride;
  out.bits.assign(bytes + pixels, bytes + pixels + bytesNeeded);
  return true;
}

}  // namespace

bool LoadBitmapResource(int resourceId, ResourceBitmap& out) {
  for (size_t i = 0; i < kEmbeddedBitmapCount; ++i) {
    const EmbeddedBitmap& b = kEmbeddedBitmaps[i];
    if (b.id == resourceId) return ReadBitmapFile(b.bytes, b.size, out);
  }
  return false;
}

}  // namespace vd
