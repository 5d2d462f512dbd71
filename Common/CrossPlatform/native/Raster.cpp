#include "Common/CrossPlatform/native/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vd::headless {

namespace {

// One pixel in device coordinates, dropped outside the surface.
inline void Plot(HeadlessSurface& s, int x, int y, uint32_t pixel) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
  uint32_t& p = s.pixels[size_t(y) * size_t(s.width) + size_t(x)];
  p = s.inverting ? (~p & 0xFFFFFF) : pixel;
}

inline void Span(HeadlessSurface& s, int y, int x0, int x1, uint32_t pixel) {
  if (y < 0 || y >= s.height) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, s.width - 1);
  uint32_t* row = &s.pixels[size_t(y) * size_t(s.width)];
  for (int x = x0; x <= x1; ++x) row[x] = s.inverting ? (~row[x] & 0xFFFFFF) : pixel;
}

// Pixels marked once each, in device coordinates, so that overlapping parts of one shape are
// painted (or inverted) a single time.
class Mask {
 public:
  Mask(const HeadlessSurface& s, int x0, int y0, int x1, int y1) {
    x0_ = std::max(x0, 0);
    y0_ = std::max(y0, 0);
    x1_ = std::min(x1, s.width - 1);
    y1_ = std::min(y1, s.height - 1);
    if (x1_ >= x0_ && y1_ >= y0_) bits_.assign(size_t(x1_ - x0_ + 1) * size_t(y1_ - y0_ + 1), 0);
  }
  void Set(int x, int y) {
    if (x < x0_ || x > x1_ || y < y0_ || y > y1_) return;
    bits_[size_t(y - y0_) * size_t(x1_ - x0_ + 1) + size_t(x - x0_)] = 1;
  }
  void SetSpan(int y, int xa, int xb) {
    if (y < y0_ || y > y1_) return;
    xa = std::max(xa, x0_);
    xb = std::min(xb, x1_);
    for (int x = xa; x <= xb; ++x) bits_[size_t(y - y0_) * size_t(x1_ - x0_ + 1) + size_t(x - x0_)] = 1;
  }
  void Apply(HeadlessSurface& s, uint32_t pixel) const {
    if (bits_.empty()) return;
    size_t w = size_t(x1_ - x0_ + 1);
    for (int y = y0_; y <= y1_; ++y)
      for (int x = x0_; x <= x1_; ++x)
        if (bits_[size_t(y - y0_) * w + size_t(x - x0_)]) Plot(s, x, y, pixel);
  }

 private:
  int x0_, y0_, x1_, y1_;
  std::vector<uint8_t> bits_;
};

// Octants in which a tie between two candidate pixels steps the minor axis.
// Bits: 0 x-major dx>0 dy>0, 1 y-major dx>0 dy>0, 2 y-major dx<0 dy>0, 3 x-major dx<0 dy>0,
// 4 x-major dx<0 dy<0, 5 y-major dx<0 dy<0, 6 y-major dx>0 dy<0, 7 x-major dx>0 dy<0.
constexpr unsigned kTieStepsMinor = 0xB4;

int OctantOf(int dx, int dy) {
  bool xMajor = std::abs(dx) >= std::abs(dy);
  if (dy >= 0) {
    if (dx >= 0) return xMajor ? 0 : 1;
    return xMajor ? 3 : 2;
  }
  if (dx < 0) return xMajor ? 4 : 5;
  return xMajor ? 7 : 6;
}

// A width-1 line from a to b without b, in device coordinates; `plot` receives each pixel.
template <class F>
void Bresenham(Point a, Point b, F&& plot) {
  int dx = b.x - a.x, dy = b.y - a.y;
  int adx = std::abs(dx), ady = std::abs(dy);
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  bool tieSteps = (kTieStepsMinor >> OctantOf(dx, dy)) & 1;
  int x = a.x, y = a.y;
  if (adx >= ady) {
    int err = 2 * ady - adx;
    for (int i = 0; i < adx; ++i) {
      plot(x, y);
      if (err > 0 || (err == 0 && tieSteps)) {
        y += sy;
        err -= 2 * adx;
      }
      err += 2 * ady;
      x += sx;
    }
  } else {
    int err = 2 * adx - ady;
    for (int i = 0; i < ady; ++i) {
      plot(x, y);
      if (err > 0 || (err == 0 && tieSteps)) {
        x += sx;
        err -= 2 * ady;
      }
      err += 2 * adx;
      y += sy;
    }
  }
}

Point ToDevice(const HeadlessSurface& s, Point p) { return Point{p.x - s.originX, p.y - s.originY}; }

// Pixels whose centres lie within half the pen width of segment a-b (round ends).
void WideSegment(Mask& m, Point a, Point b, int width) {
  double r = width / 2.0;
  int x0 = int(std::floor(std::min(a.x, b.x) - r)) - 1, x1 = int(std::ceil(std::max(a.x, b.x) + r)) + 1;
  int y0 = int(std::floor(std::min(a.y, b.y) - r)) - 1, y1 = int(std::ceil(std::max(a.y, b.y) + r)) + 1;
  double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double t = len2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      double ex = x - (a.x + t * vx), ey = y - (a.y + t * vy);
      if (ex * ex + ey * ey <= r * r) m.Set(x, y);
    }
}

void StrokePath(HeadlessSurface& s, const Pen& pen, int count, const Point* points, bool closed) {
  if (count < 2) return;
  uint32_t pixel = PixelOfColor(pen.colour);
  if (pen.width <= 1) {
    for (int i = 0; i + 1 < count; ++i)
      Bresenham(ToDevice(s, points[i]), ToDevice(s, points[i + 1]), [&](int x, int y) { Plot(s, x, y, pixel); });
    if (closed)
      Bresenham(ToDevice(s, points[count - 1]), ToDevice(s, points[0]), [&](int x, int y) { Plot(s, x, y, pixel); });
    return;
  }
  int minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, points[i].x);
    maxX = std::max(maxX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  int pad = pen.width + 2;
  Mask m(s, minX - s.originX - pad, minY - s.originY - pad, maxX - s.originX + pad, maxY - s.originY + pad);
  for (int i = 0; i + 1 < count; ++i) WideSegment(m, ToDevice(s, points[i]), ToDevice(s, points[i + 1]), pen.width);
  if (closed) WideSegment(m, ToDevice(s, points[count - 1]), ToDevice(s, points[0]), pen.width);
  m.Apply(s, pixel);
}

Rect Ordered(const Rect& r) {
  Rect o = r;
  if (o.left > o.right) std::swap(o.left, o.right);
  if (o.top > o.bottom) std::swap(o.top, o.bottom);
  return o;
}

// Outline points of the ellipse inscribed in the pixel box (x0, y0)..(x1, y1), both corners
// inclusive, one call per point (quadrant by quadrant).
template <class F>
void EllipsePoints(int x0, int y0, int x1, int y1, F&& plot) {
  long a = std::abs(x1 - x0), b = std::abs(y1 - y0), b1 = b & 1;
  double dx = 4.0 * (1 - a) * b * b, dy = 4.0 * (b1 + 1) * a * a;
  double err = dx + dy + double(b1) * a * a, e2;
  if (x0 > x1) {
    x0 = x1;
    x1 += int(a);
  }
  if (y0 > y1) y0 = y1;
  y0 += int((b + 1) / 2);
  y1 = y0 - int(b1);
  double a8 = 8.0 * a * a, b8 = 8.0 * b * b;
  do {
    plot(x1, y0);
    plot(x0, y0);
    plot(x0, y1);
    plot(x1, y1);
    e2 = 2 * err;
    if (e2 <= dy) {
      y0++;
      y1--;
      err += dy += a8;
    }
    if (e2 >= dx || 2 * err > dy) {
      x0++;
      x1--;
      err += dx += b8;
    }
  } while (x0 <= x1);
  while (y0 - y1 < b) {
    plot(x0 - 1, y0);
    plot(x1 + 1, y0++);
    plot(x0 - 1, y1);
    plot(x1 + 1, y1--);
  }
}

// Per row of a box, the leftmost and rightmost outline pixel.
struct RowExtent {
  int y0 = 0;
  std::vector<int> minX, maxX;
  RowExtent(int top, int bottom) : y0(top), minX(size_t(std::max(bottom - top + 1, 0)), 1 << 30),
                                   maxX(size_t(std::max(bottom - top + 1, 0)), -(1 << 30)) {}
  void Add(int x, int y) {
    if (y < y0 || y >= y0 + int(minX.size())) return;
    size_t i = size_t(y - y0);
    minX[i] = std::min(minX[i], x);
    maxX[i] = std::max(maxX[i], x);
  }
};

// The outline pixels and per-row extents of a rounded rectangle over the pixel box
// (l, t)..(r, b) inclusive, with corner ellipses cw × ch (an ellipse when they span the box).
void RoundBox(int l, int t, int r, int b, int cw, int ch, Mask* outline, RowExtent& rows) {
  cw = std::min(cw, r - l + 1);
  ch = std::min(ch, b - t + 1);
  if (cw < 2 || ch < 2) {
    for (int y = t; y <= b; ++y) {
      rows.Add(l, y);
      rows.Add(r, y);
      if (outline) {
        outline->Set(l, y);
        outline->Set(r, y);
        if (y == t || y == b) outline->SetSpan(y, l, r);
      }
    }
    return;
  }
  // Corner quarter ellipses from an ellipse of the corner size, split at its centre.
  int midX = (cw - 1) / 2, midY = (ch - 1) / 2;
  auto put = [&](int x, int y) {
    rows.Add(x, y);
    if (outline) outline->Set(x, y);
  };
  EllipsePoints(0, 0, cw - 1, ch - 1, [&](int ex, int ey) {
    int x = ex <= midX ? l + ex : r - (cw - 1 - ex);
    int y = ey <= midY ? t + ey : b - (ch - 1 - ey);
    put(x, y);
  });
  for (int x = l + midX; x <= r - (cw - 1 - midX); ++x) {
    put(x, t);
    put(x, b);
  }
  for (int y = t + midY; y <= b - (ch - 1 - midY); ++y) {
    put(l, y);
    put(r, y);
  }
}

void FillInside(HeadlessSurface& s, const RowExtent& rows, uint32_t pixel, bool includeOutline) {
  for (size_t i = 0; i < rows.minX.size(); ++i) {
    if (rows.minX[i] > rows.maxX[i]) continue;
    int a = rows.minX[i], b = rows.maxX[i];
    if (!includeOutline) {
      ++a;
      --b;
    }
    if (a <= b) Span(s, rows.y0 + int(i), a, b, pixel);
  }
}

// Rounded box (an ellipse when the corners span it) with pen and brush; `box` is logical and
// right/bottom exclusive, as the platform takes it.
void RoundShape(HeadlessSurface& s, const Rect& box, int cw, int ch, const Pen* pen, const uint32_t* brush) {
  Rect r = Ordered(box);
  int l = r.left - s.originX, t = r.top - s.originY, rr = r.right - s.originX, bb = r.bottom - s.originY;
  if (!pen) {
    // Without an outline the brush covers what outline and inside would have covered.
    if (!brush || rr - l < 1 || bb - t < 1) return;
    RowExtent rows(t, bb - 1);
    RoundBox(l, t, rr - 1, bb - 1, cw, ch, nullptr, rows);
    FillInside(s, rows, PixelOfColor(*brush), true);
    return;
  }
  if (rr - l < 1 || bb - t < 1) return;
  if (pen->width <= 1) {
    RowExtent rows(t, bb - 1);
    Mask outline(s, l, t, rr - 1, bb - 1);
    RoundBox(l, t, rr - 1, bb - 1, cw, ch, &outline, rows);
    if (brush) FillInside(s, rows, PixelOfColor(*brush), false);
    outline.Apply(s, PixelOfColor(pen->colour));
    return;
  }
  // Wide pens: the band between the shape grown and shrunk by half the width.
  int w = pen->width, grow = w / 2, shrink = (w - 1) / 2;
  int ol = l - grow, ot = t - grow, orr = rr - 1 + grow, ob = bb - 1 + grow;
  int il = l + shrink + 1, it = t + shrink + 1, ir = rr - 1 - shrink - 1, ib = bb - 1 - shrink - 1;
  RowExtent outer(ot, ob);
  RoundBox(ol, ot, orr, ob, cw + 2 * grow, ch + 2 * grow, nullptr, outer);
  Mask band(s, ol, ot, orr, ob);
  bool hasInner = ir >= il && ib >= it;
  RowExtent inner(it, std::max(ib, it));
  if (hasInner) RoundBox(il, it, ir, ib, std::max(cw - 2 * (shrink + 1), 0), std::max(ch - 2 * (shrink + 1), 0),
                         nullptr, inner);
  if (brush && hasInner) FillInside(s, inner, PixelOfColor(*brush), true);
  for (size_t i = 0; i < outer.minX.size(); ++i) {
    int y = ot + int(i);
    if (outer.minX[i] > outer.maxX[i]) continue;
    int ia = 1, ib2 = 0;
    if (hasInner && y >= it && y <= ib) {
      size_t j = size_t(y - it);
      ia = inner.minX[j];
      ib2 = inner.maxX[j];
    }
    for (int x = outer.minX[i]; x <= outer.maxX[i]; ++x)
      if (!(ia <= ib2 && x >= ia && x <= ib2)) band.Set(x, y);
  }
  band.Apply(s, PixelOfColor(pen->colour));
}

}  // namespace

void RasterLineTo(HeadlessSurface& s, const Pen& pen, Point from, Point to) {
  Point pts[2] = {from, to};
  StrokePath(s, pen, 2, pts, false);
}

void RasterPolyline(HeadlessSurface& s, const Pen& pen, int count, const Point* points) {
  StrokePath(s, pen, count, points, false);
}

void RasterRectangle(HeadlessSurface& s, const Rect& box, const Pen* pen, const uint32_t* brush) {
  Rect r = Ordered(box);
  if (!pen) {
    if (!brush) return;
    for (int y = r.top; y <= r.bottom - 2; ++y)
      Span(s, y - s.originY, r.left - s.originX, r.right - 2 - s.originX, PixelOfColor(*brush));
    return;
  }
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  if (brush) {
    int inset = pen->width <= 1 ? 1 : (pen->width + 1) / 2;
    for (int y = r.top + inset; y <= r.bottom - 1 - inset; ++y)
      Span(s, y - s.originY, r.left + inset - s.originX, r.right - 1 - inset - s.originX, PixelOfColor(*brush));
  }
  Point pts[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
  StrokePath(s, *pen, 4, pts, true);
}

void RasterEllipse(HeadlessSurface& s, const Rect& r, const Pen* pen, const uint32_t* brush) {
  Rect o = Ordered(r);
  RoundShape(s, o, o.right - o.left, o.bottom - o.top, pen, brush);
}

void RasterRoundRect(HeadlessSurface& s, const Rect& r, int cornerW, int cornerH, const Pen* pen,
                     const uint32_t* brush) {
  RoundShape(s, r, std::abs(cornerW), std::abs(cornerH), pen, brush);
}

void RasterPolygon(HeadlessSurface& s, int count, const Point* points, const Pen* pen, const uint32_t* brush) {
  if (count < 2) return;
  if (brush && count >= 3) {
    // Alternate rule, sampled at pixel coordinates: left edges in, right edges out.
    int minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
      minY = std::min(minY, points[i].y);
      maxY = std::max(maxY, points[i].y);
    }
    std::vector<double> xs;
    for (int y = minY; y < maxY; ++y) {
      xs.clear();
      for (int i = 0; i < count; ++i) {
        Point a = points[i], b = points[(i + 1) % count];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        if (y < a.y || y >= b.y) continue;
        xs.push_back(a.x + double(y - a.y) * (b.x - a.x) / double(b.y - a.y));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        int xa = int(std::ceil(xs[k])), xb = int(std::ceil(xs[k + 1])) - 1;
        if (xa <= xb) Span(s, y - s.originY, xa - s.originX, xb - s.originX, PixelOfColor(*brush));
      }
    }
  }
  if (pen) StrokePath(s, *pen, count, points, true);
}

}  // namespace vd::headless
