#include "Common/CrossPlatform/Drawing.h"

#include <cstring>
#include <vector>

#include "Common/CrossPlatform/native/HeadlessSurface.h"

namespace vd {

namespace {
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// One source pixel as 0x00RRGGBB.
uint32_t SourcePixel(const uint8_t* row, int x, int bits, const uint8_t* table) {
  switch (bits) {
    case 32:
    case 24: {
      const uint8_t* p = row + size_t(x) * size_t(bits / 8);
      return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    case 16: {
      uint16_t v = Le16(row + size_t(x) * 2);
      uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      return (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
    }
    case 8:
    case 4:
    case 1: {
      int index = bits == 8 ? row[x] : bits == 4 ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 15 : (row[x / 8] >> (7 - x % 8)) & 1;
      const uint8_t* e = table + size_t(index) * 4;
      return uint32_t(e[0]) | uint32_t(e[1]) << 8 | uint32_t(e[2]) << 16;
    }
    default:
      return 0;
  }
}
// Which source pixel each destination pixel of an axis shows, as the platform's colour-on-
// colour mode picks it. Enlarging samples at pixel centres; shrinking maps every source pixel
// to a destination pixel and keeps the last one across, the first one down.
std::vector<int> AxisMap(int source, int destination, bool keepLast) {
  std::vector<int> map(size_t(destination), 0);
  if (destination >= source) {
    for (int i = 0; i < destination; ++i)
      map[size_t(i)] = int((int64_t(2 * i + 1) * source) / (2 * int64_t(destination)));
    return map;
  }
  std::vector<bool> seen(size_t(destination), false);
  for (int sx = 0; sx < source; ++sx) {
    int64_t d = (2 * int64_t(sx) * destination + destination - 1) / (2 * int64_t(source));
    if (d < 0 || d >= destination) continue;
    if (keepLast || !seen[size_t(d)]) map[size_t(d)] = sx;
    seen[size_t(d)] = true;
  }
  return map;
}
}  // namespace

// Nearest-pixel stretch of a bottom-up device-independent block onto a headless surface,
// like the platform's colour-on-colour mode; rows given with a negative height are top-down.
void StretchPixels(void* deviceContext, int x, int y, int width, int height, int sourceWidth, int sourceHeight,
                   const uint8_t* infoHeader, const uint8_t* pixels) {
  auto* s = headless::HeadlessSurface::From(deviceContext);
  if (!s || !infoHeader || !pixels || width == 0 || height == 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
  int bits = Le16(infoHeader + 14);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return;
  int headerWidth = int(Le32(infoHeader + 4));
  int headerHeight = int(Le32(infoHeader + 8));
  bool topDown = headerHeight < 0;
  if (headerHeight < 0) headerHeight = -headerHeight;
  if (sourceWidth > headerWidth || sourceHeight > headerHeight) return;
  size_t stride = ((size_t(headerWidth) * size_t(bits) + 31) / 32) * 4;
  // The colour table follows the header, whatever its version.
  uint32_t headerSize = Le32(infoHeader);
  const uint8_t* table = infoHeader + (headerSize >= 40 && headerSize <= 124 ? headerSize : 40);
  int dx0 = x - s->originX, dy0 = y - s->originY;
  int aw = width < 0 ? -width : width, ah = height < 0 ? -height : height;
  if (aw > 16384 || ah > 16384) return;
  std::vector<int> columns = AxisMap(sourceWidth, aw, true), rows = AxisMap(sourceHeight, ah, false);
  for (int j = 0; j < ah; ++j) {
    int ty = dy0 + j;
    if (ty < 0 || ty >= s->height) continue;
    int sy = rows[size_t(j)];
    if (height < 0) sy = sourceHeight - 1 - sy;
    int storedRow = topDown ? sy : headerHeight - 1 - sy;
    const uint8_t* row = pixels + size_t(storedRow) * stride;
    for (int i = 0; i < aw; ++i) {
      int tx = dx0 + i;
      if (tx < 0 || tx >= s->width) continue;
      int sx = columns[size_t(i)];
      if (width < 0) sx = sourceWidth - 1 - sx;
      s->pixels[size_t(ty) * size_t(s->width) + size_t(tx)] = SourcePixel(row, sx, bits, table);
    }
  }
}

}  // namespace vd
