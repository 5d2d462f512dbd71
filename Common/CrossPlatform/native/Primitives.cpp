#include "Common/CrossPlatform/Primitives.h"

#include <cstddef>

#include "Common/CrossPlatform/Resources.h"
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
  if (auto* s = Current()) headless::RasterRectangle(*s, r, nullptr, &colour);
}

void DrawLine(Color colour, const Rect& fromTo, int width) {
  DrawLine(colour, fromTo.left, fromTo.top, fromTo.right, fromTo.bottom, width);
}

void DrawLine(Color colour, int x1, int y1, int x2, int y2, int width) {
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
    Pen pen{colour, 1};
    headless::RasterPolygon(*s, count, points, &pen, &colour);
  }
}

void InvertRect(const Rect& r, int width) {
  if (auto* s = Current()) {
    InvertScope scope(*s);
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
  ResourceBitmap bmp;
  if (!LoadBitmapResource(resourceId, bmp)) return;
  if (bmp.width <= 0 || bmp.height <= 0 || bmp.stride <= 0) return;
  int bpp = bmp.bitsPerPixel;
  if (bpp != 24 && bpp != 32) return;  // the module's bitmaps are stored as true colour
  if (bmp.bits.size() < size_t(bmp.stride) * size_t(bmp.height)) return;
  int dx = r.left - s->originX, dy = r.top - s->originY;
  for (int y = 0; y < bmp.height; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= s->height) continue;
    const uint8_t* row = bmp.bits.data() + size_t(bmp.height - 1 - y) * size_t(bmp.stride);
    for (int x = 0; x < bmp.width; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= s->width) continue;
      const uint8_t* p = row + size_t(x) * size_t(bpp / 8);
      s->pixels[size_t(ty) * size_t(s->width) + size_t(tx)] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
  }
}

}  // namespace vd
