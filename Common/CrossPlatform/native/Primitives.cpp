/*
 * Draws shapes, embedded bitmaps and tiled backgrounds on whichever headless surface is current.
 * The shape calls turn their arguments into a pen, a brush or both and hand them to the
 * rasteriser; without a current surface they draw nothing. The inverting calls switch the
 * surface's mode for the length of one call. Tiled backgrounds are built by making an off-screen
 * block current for a while, blitting the bitmap into it repeatedly, then copying rows from it to
 * the real surface.
 */
#include "Common/CrossPlatform/Primitives.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Drawing.h"
#include "Common/CrossPlatform/native/BitmapResourceData.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/native/Raster.h"

namespace vd {

namespace {
using headless::HeadlessSurface;
using headless::Pen;

HeadlessSurface* Current() { return HeadlessSurface::From(CurrentSurface()); }

// Inverting mode for one call; the surface's previous mode comes back afterwards.
class InvertScope {
 public:
  // The old mode is saved, not assumed to be off, so a scope inside another leaves the outer one
  // inverting.
  explicit InvertScope(HeadlessSurface& s) : s_(s), was_(s.inverting) { s.inverting = true; }
  ~InvertScope() { s_.inverting = was_; }

 private:
  HeadlessSurface& s_;
  bool was_;
};
}  // namespace

void FrameRect(Color colour, const Rect& r, int width) {
  if (auto* s = Current()) {
    Pen pen{colour, width};
    headless::RasterRectangle(*s, r, &pen, nullptr);
  }
}

void FillRect(Color colour, const Rect& r) {
  // With no pen, the rasteriser stops short at the right and bottom: a box from 0 to 10 fills
  // pixels 0 to 8 each way.
  if (auto* s = Current()) headless::RasterRectangle(*s, r, nullptr, &colour);
}

void DrawLine(Color colour, const Rect& fromTo, int width) {
  // The rectangle is just a pair of end points here, so left may exceed right and the line keeps
  // its direction.
  DrawLine(colour, fromTo.left, fromTo.top, fromTo.right, fromTo.bottom, width);
}

void DrawLine(Color colour, int x1, int y1, int x2, int y2, int width) {
  // At width 1 the end point is left out: (0,0) to (5,0) paints x 0 to 4.
  if (auto* s = Current()) headless::RasterLineTo(*s, Pen{colour, width}, Point{x1, y1}, Point{x2, y2});
}

void FrameRoundRect(Color colour, const Rect& r, int corner, int width) {
  if (auto* s = Current()) {
    Pen pen{colour, width};
    headless::RasterRoundRect(*s, r, corner, corner, &pen, nullptr);
  }
}

void FillRoundRect(Color colour, const Rect& r, int corner) {
  if (auto* s = Current()) headless::RasterRoundRect(*s, r, corner, corner, nullptr, &colour);
}

void FrameEllipse(Color colour, const Rect& r, int width) {
  if (auto* s = Current()) {
    Pen pen{colour, width};
    headless::RasterEllipse(*s, r, &pen, nullptr);
  }
}

void FillEllipse(Color colour, const Rect& r) {
  if (auto* s = Current()) headless::RasterEllipse(*s, r, nullptr, &colour);
}

void DrawPolyline(Color colour, int width, int count, const Point* points) {
  if (auto* s = Current(); s && points && count > 1) headless::RasterPolyline(*s, Pen{colour, width}, count, points);
}

void FillPolygon(Color colour, int count, const Point* points) {
  if (auto* s = Current(); s && points && count > 1) {
    // The pen in the fill colour paints the right and bottom edges that the polygon's region
    // leaves out. With two points there is no region, and the outline alone is drawn.
    Pen pen{colour, 1};
    headless::RasterPolygon(*s, count, points, &pen, &colour);
  }
}

void InvertRect(const Rect& r, int width) {
  if (auto* s = Current()) {
    InvertScope scope(*s);
    // The pen's colour is ignored while inverting, as pixels are flipped instead: 0x00FF00 becomes
    // 0xFF00FF. Drawing the same shape again flips them back, which removes it.
    Pen pen{0, width};
    headless::RasterRectangle(*s, r, &pen, nullptr);
  }
}

void InvertEllipse(const Rect& r, int width) {
  if (auto* s = Current()) {
    InvertScope scope(*s);
    Pen pen{0, width};
    headless::RasterEllipse(*s, r, &pen, nullptr);
  }
}

void InvertLine(const Rect& fromTo, int width) { InvertLine(fromTo.left, fromTo.top, fromTo.right, fromTo.bottom, width); }

void InvertLine(int x1, int y1, int x2, int y2, int width) {
  if (auto* s = Current()) {
    InvertScope scope(*s);
    headless::RasterLineTo(*s, Pen{0, width}, Point{x1, y1}, Point{x2, y2});
  }
}

void InvertPolyline(int count, const Point* points, int width) {
  if (auto* s = Current(); s && points && count > 1) {
    InvertScope scope(*s);
    headless::RasterPolyline(*s, Pen{0, width}, count, points);
  }
}

void BlitBitmap(const Rect& r, int resourceId, uint32_t rasterOperation) {
  HeadlessSurface* s = Current();
  if (!s) return;
  // The module's bitmap as its file holds it, colour table included.
  const EmbeddedBitmap* found = nullptr;
  // The search runs to the end, so the last entry with this id wins.
  for (size_t i = 0; i < kEmbeddedBitmapCount; ++i)
    if (kEmbeddedBitmaps[i].id == resourceId) found = &kEmbeddedBitmaps[i];
  if (!found) return;
  ByteReader file(found->bytes, found->size);
  if (file.U8() != 'B' || file.U8() != 'M') return;
  file.Seek(10);
  uint32_t pixelOffset = file.U32();
  uint32_t headerSize = file.U32();
  int32_t width = file.I32();
  int32_t height = file.I32();
  uint16_t planes = file.U16();
  uint16_t bits = file.U16();
  uint32_t compression = file.U32();
  file.Seek(14 + 32);
  uint32_t used = file.U32();
  if (!file.Ok() || headerSize < 40 || planes != 1 || compression != 0) return;
  // A negative height means rows stored top down. These bounds come before the negation and the
  // size products below, keeping both in range.
  if (width <= 0 || width > 8192 || height == 0 || height > 8192 || height < -8192) return;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return;
  size_t rows = size_t(height < 0 ? -height : height);
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
  // The first test keeps the subtraction from wrapping below zero.
  if (pixelOffset > found->size || stride * rows > found->size - pixelOffset) return;
  // A 40-byte header with a full 256-entry table, so that no index reads past the file.
  uint8_t info[40 + 256 * 4] = {};
  std::memcpy(info, found->bytes + 14, 40);
  // The size is rewritten to 40, since a longer header is cut to that length and the colour table
  // is placed directly after it.
  info[0] = 40;
  info[1] = info[2] = info[3] = 0;
  if (bits <= 8) {
    // A count of 0 means the full table for the depth, so 4 bits give 16 entries.
    size_t entries = used ? std::min<size_t>(used, 256) : (size_t(1) << bits);
    size_t tableAt = 14 + size_t(headerSize);
    if (tableAt > found->size) return;
    // Entries missing from the file stay zero, which is black.
    entries = std::min(entries, (found->size - tableAt) / 4);
    std::memcpy(info + 40, found->bytes + tableAt, entries * 4);
  }
  // Source and target sizes are equal, so nothing is scaled; of r, only the top-left corner
  // matters.
  StretchPixels(s, r.left, r.top, width, int(rows), width, int(rows), info, found->bytes + pixelOffset);
}

// The copies of the tile decoded once into pixels of the surface's own format.
struct TiledBitmap::Block {
  HeadlessSurface pixels;
};

namespace {
// The block's side, about 1024 pixels, as in the plug-in.
constexpr int kBlockSide = 1024;

bool BitmapExists(int resourceId) {
  for (size_t i = 0; i < kEmbeddedBitmapCount; ++i)
    if (kEmbeddedBitmaps[i].id == resourceId) return true;
  return false;
}
}  // namespace

void TiledBitmap::Release() {
  delete block_;
  // Clearing the pointer makes the next Draw build a new block and keeps a second Release
  // harmless.
  block_ = nullptr;
}

bool TiledBitmap::MakeBlock() {
  if (tileSize_ <= 0 || tileSize_ > 8192 || !BitmapExists(resourceId_)) return false;
  block_ = new Block;
  // The side is a whole number of tiles, so the block repeats without a seam: tile 300 gives 3 ×
  // 300 = 900, and tile 2000 gives one tile of 2000.
  const int side = std::max(1, kBlockSide / tileSize_) * tileSize_;
  block_->pixels.Resize(side, side);
  const SurfaceHandle drawingOn = CurrentSurface();
  // BlitBitmap paints on the current surface, so the block takes that place during the loop. The
  // caller's surface must be put back, or later drawing would land in the block.
  SetCurrentSurface(&block_->pixels);
  for (int y = 0; y < side; y += tileSize_)
    for (int x = 0; x < side; x += tileSize_) BlitBitmap(MakeRect(x, y, x + tileSize_, y + tileSize_), resourceId_);
  SetCurrentSurface(drawingOn);
  return true;
}

void TiledBitmap::Draw(const Rect& area) {
  HeadlessSurface* s = Current();
  Rect span;
  if (!s || !TileSpan(area, tileSize_, span)) return;
  // The block is made on the first draw that needs it and then reused; after a failure the next
  // Draw tries again.
  if (!block_ && !MakeBlock()) return;
  const HeadlessSurface& block = block_->pixels;
  const int side = block.width;
  // The span on the surface, in its pixels: logical (x, y) is pixel (x - origin, y - origin).
  const int left = std::max(span.left - s->originX, 0), right = std::min(span.right - s->originX, s->width);
  const int top = std::max(span.top - s->originY, 0), bottom = std::min(span.bottom - s->originY, s->height);
  for (int y = top; y < bottom; ++y) {
    const int logicalY = y + s->originY;  // never negative: the span starts at 0 or below the origin
    // The remainder is taken from the logical position, not from the area's corner, so separately
    // painted areas line up.
    const uint32_t* from = &block.pixels[size_t(logicalY % side) * size_t(side)];
    uint32_t* to = &s->pixels[size_t(y) * size_t(s->width)];
    for (int x = left; x < right;) {
      const int logicalX = x + s->originX;
      const int offset = logicalX % side;
      // A run ends at the area's right edge or the block's, whichever is nearer. With side 900,
      // offset 700 and 500 pixels to go, it copies 200, then 300 from offset 0.
      const int run = std::min(right - x, side - offset);
      std::memcpy(to + x, from + offset, size_t(run) * sizeof(uint32_t));
      x += run;
    }
  }
}

}  // namespace vd
