// Immediate-mode drawing on the current surface. Colours are 0x00BBGGRR; pen widths are in
// pixels and solid. Coverage: a width-1 outline covers left..right-1 and top..bottom-1; a fill
// without outline covers left..right-2 and top..bottom-2; a line leaves out its end pixel; a
// wider pen is centred on the path. Every primitive makes and releases its own pen or brush.
#pragma once

#include <cstdint>

#include "Common/CrossPlatform/Geometry.h"

namespace vd {

using Color = uint32_t;

constexpr Color RgbColor(int r, int g, int b) { return Color(r & 255) | Color(g & 255) << 8 | Color(b & 255) << 16; }
constexpr int RedOf(Color c) { return int(c & 255); }
constexpr int GreenOf(Color c) { return int((c >> 8) & 255); }
constexpr int BlueOf(Color c) { return int((c >> 16) & 255); }

void FrameRect(Color colour, const Rect& r, int width);
void FillRect(Color colour, const Rect& r);
// From (r.left, r.top) to (r.right, r.bottom).
void DrawLine(Color colour, const Rect& fromTo, int width);
void DrawLine(Color colour, int x1, int y1, int x2, int y2, int width);
void FrameRoundRect(Color colour, const Rect& r, int corner, int width);
void FillRoundRect(Color colour, const Rect& r, int corner);
void FrameEllipse(Color colour, const Rect& r, int width);
void FillEllipse(Color colour, const Rect& r);
void DrawPolyline(Color colour, int width, int count, const Point* points);
// Filled with a 1-pixel outline of the same colour.
void FillPolygon(Color colour, int count, const Point* points);
// Direction 0 up, 90 right, 180 down, anything else left.
void FillTriangle(Color colour, int x, int y, int size, int direction);

// Outlines in inverting mode: every pixel under the pen becomes its complement, so drawing
// twice restores the picture. The previous draw mode is restored afterwards.
void InvertRect(const Rect& r, int width);
void InvertEllipse(const Rect& r, int width);
void InvertLine(const Rect& fromTo, int width);
void InvertLine(int x1, int y1, int x2, int y2, int width);
void InvertPolyline(int count, const Point* points, int width);

constexpr uint32_t kCopyPixels = 0x00CC0020;
// The bitmap resource at its natural size, top-left at r's top-left; an id that does not
// load copies nothing.
void BlitBitmap(const Rect& r, int resourceId, uint32_t rasterOperation = kCopyPixels);

// A square bitmap resource laid edge to edge from the logical origin, drawn from a block of
// several copies of it made on first use, so that a window's background costs a few copies
// instead of one bitmap load and copy per tile. Its pixels are those of BlitBitmap at every
// tile's corner. The block follows the surface's pixel format and is made again for another.
class TiledBitmap {
 public:
  TiledBitmap(int resourceId, int tileSize) : resourceId_(resourceId), tileSize_(tileSize) {}
  ~TiledBitmap() { Release(); }
  TiledBitmap(const TiledBitmap&) = delete;
  TiledBitmap& operator=(const TiledBitmap&) = delete;

  // Another tile: the block is made again on the next Draw.
  void SetBitmap(int resourceId, int tileSize) {
    Release();
    resourceId_ = resourceId;
    tileSize_ = tileSize;
  }
  // Every whole tile that meets `area` (none left of or above the origin); an id that does
  // not load draws nothing.
  void Draw(const Rect& area);

 private:
  struct Block;
  bool MakeBlock();
  void Release();
  int resourceId_;
  int tileSize_;
  Block* block_ = nullptr;
};

// The tiles of `tileSize` from the origin that meet `area` (its right and bottom edges
// included), as the rectangle they cover; false when none does.
inline bool TileSpan(const Rect& area, int tileSize, Rect& span) {
  if (tileSize <= 0 || area.right < 0 || area.bottom < 0) return false;
  const int left = (area.left > 0 ? area.left : 0) / tileSize * tileSize;
  const int top = (area.top > 0 ? area.top : 0) / tileSize * tileSize;
  if (left > area.right || top > area.bottom) return false;
  span = MakeRect(left, top, area.right / tileSize * tileSize + tileSize, area.bottom / tileSize * tileSize + tileSize);
  return true;
}

}  // namespace vd
