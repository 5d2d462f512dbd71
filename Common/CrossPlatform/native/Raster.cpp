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
  bool Get(int x, int y) const {
    if (x < x0_ || x > x1_ || y < y0_ || y > y1_ || bits_.empty()) return false;
    return bits_[size_t(y - y0_) * size_t(x1_ - x0_ + 1) + size_t(x - x0_)] != 0;
  }
  // Visits every marked pixel.
  template <class F>
  void ForEach(F&& f) const {
    if (bits_.empty()) return;
    size_t w = size_t(x1_ - x0_ + 1);
    for (int y = y0_; y <= y1_; ++y)
      for (int x = x0_; x <= x1_; ++x)
        if (bits_[size_t(y - y0_) * w + size_t(x - x0_)]) f(x, y);
  }
  void Clear(int x, int y) {
    if (x < x0_ || x > x1_ || y < y0_ || y > y1_ || bits_.empty()) return;
    bits_[size_t(y - y0_) * size_t(x1_ - x0_ + 1) + size_t(x - x0_)] = 0;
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

// Half-away rounding of a non-negative pen offset.
int RoundHalf(double v) { return int(std::floor(v + 0.5)); }

// Alternate-rule polygon region in device pixels: a pixel is in when its corner point is
// inside, with left edges in and right edges out, top rows in and bottom rows out.
void PolygonRegion(Mask& m, int count, const Point* p) {
  if (count < 3) return;
  int minY = p[0].y, maxY = p[0].y;
  for (int i = 1; i < count; ++i) {
    minY = std::min(minY, p[i].y);
    maxY = std::max(maxY, p[i].y);
  }
  std::vector<double> xs;
  for (int y = minY; y < maxY; ++y) {
    xs.clear();
    for (int i = 0; i < count; ++i) {
      Point a = p[i], b = p[(i + 1) % count];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;
      xs.push_back(a.x + double(y - a.y) * (b.x - a.x) / double(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      int xa = int(std::ceil(xs[k])), xb = int(std::ceil(xs[k + 1])) - 1;
      if (xa <= xb) m.SetSpan(y, xa, xb);
    }
  }
}

// The rounded-rectangle region of the platform (an ellipse when the corners span it): rows
// from the corner ellipse's outline, covering left..right-2 and top..bottom-2 of the box given.
void RoundRectRegion(Mask& m, int left, int top, int right, int bottom, int ew, int eh) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  --right;
  --bottom;
  ew = std::min(right - left, std::abs(ew));
  eh = std::min(bottom - top, std::abs(eh));
  if (ew < 2 || eh < 2) {
    for (int y = top; y < bottom; ++y) m.SetSpan(y, left, right - 1);
    return;
  }
  // Rows the corner outline never reaches (very narrow shapes) stay empty.
  std::vector<int> rowLeft(size_t(eh) + 1, 0), rowRight(size_t(eh) + 1, 0);
  rowLeft[size_t(eh / 2)] = left;
  rowRight[size_t(eh / 2)] = right;
  const int64_t a = ew - 1, b = eh - 1;
  const int64_t asq = 8 * a * a, bsq = 8 * b * b;
  int64_t dx = 4 * b * b * (1 - a), dy = 4 * a * a * (1 + (b % 2)), err = dx + dy + a * a * (b % 2);
  int x = 0, y = eh / 2;
  while (x <= ew / 2) {
    int64_t e2 = 2 * err;
    if (e2 >= dx) {
      ++x;
      err += dx += bsq;
    }
    if (e2 <= dy) {
      ++y;
      err += dy += asq;
      if (y <= eh) {
        rowLeft[size_t(y)] = left + x;
        rowRight[size_t(y)] = right - x;
      }
    }
  }
  for (int i = 0; i < eh / 2; ++i) m.SetSpan(top + i, rowLeft[size_t(b - i)], rowRight[size_t(b - i)] - 1);
  for (int i = eh / 2; i < eh; ++i) m.SetSpan(bottom - eh + i, rowLeft[size_t(i)], rowRight[size_t(i)] - 1);
  // The middle row reaches up to the top corners' end (the straight sides of a rounded box).
  for (int yy = top + eh / 2; yy <= bottom - eh + eh / 2; ++yy)
    m.SetSpan(yy, rowLeft[size_t(eh / 2)], rowRight[size_t(eh / 2)] - 1);
}

// Outline points of one quarter of a w × h ellipse: from the right end of its middle row
// down to its bottom centre, relative to the ellipse box's top-left corner.
std::vector<Point> EllipseQuarter(int width, int height) {
  std::vector<Point> pts;
  const int64_t a = width - 1, b = height - 1;
  const int64_t asq = 8 * a * a, bsq = 8 * b * b;
  int64_t dx = 4 * b * b * (1 - a), dy = 4 * a * a * (1 + (b % 2)), err = dx + dy + a * a * (b % 2);
  Point pt{int(a), height / 2};
  while (pt.x >= width / 2) {
    int64_t e2 = 2 * err;
    pts.push_back(pt);
    if (e2 >= dx) {
      --pt.x;
      err += dx += bsq;
    }
    if (e2 <= dy) {
      ++pt.y;
      err += dy += asq;
    }
  }
  return pts;
}

// The closed outline path of a rounded box with right/bottom exclusive device corners.
std::vector<Point> RoundRectPath(int l, int t, int r, int b, int ew, int eh) {
  int right = r - 1, bottom = b - 1;
  std::vector<Point> q = EllipseQuarter(ew, eh);
  std::vector<Point> path;
  path.reserve(q.size() * 4);
  for (const Point& p : q) path.push_back(Point{right - ew + 1 + p.x, bottom - eh + 1 + p.y});
  size_t n = path.size();
  for (size_t i = 0; i < n; ++i) path.push_back(Point{l + right - path[n - 1 - i].x, path[n - 1 - i].y});
  size_t half = path.size();
  for (size_t i = 0; i < half; ++i) path.push_back(Point{path[half - 1 - i].x, t + bottom - path[half - 1 - i].y});
  return path;
}

// A wide segment: its band, with the ends cut square (the round pieces are added apart).
void WideSegment(Mask& m, Point p1, Point p2, int width) {
  int dx = p2.x - p1.x, dy = p2.y - p1.y;
  if (dx == 0 && dy == 0) return;
  if (dy == 0) {
    int top = p1.y - width / 2;
    for (int y = top; y < top + width; ++y) m.SetSpan(y, std::min(p1.x, p2.x), std::max(p1.x, p2.x) - 1);
    return;
  }
  if (dx == 0) {
    int left = p1.x - width / 2;
    for (int y = std::min(p1.y, p2.y); y < std::max(p1.y, p2.y); ++y) m.SetSpan(y, left, left + width - 1);
    return;
  }
  double len = std::hypot(double(dx), double(dy));
  double wx = width * std::abs(dy) / len, wy = width * std::abs(dx) / len;
  Point narrow{RoundHalf(wx / 2), RoundHalf(wy / 2)}, wide{RoundHalf((wx + 1) / 2), RoundHalf((wy + 1) / 2)};
  if (dx < 0) {
    wide.y = -wide.y;
    narrow.y = -narrow.y;
  }
  if (dy < 0) {
    std::swap(narrow, wide);
    wide.x = -wide.x;
    narrow.x = -narrow.x;
  }
  Point quad[4] = {{p1.x - narrow.x, p1.y + narrow.y},
                   {p1.x + wide.x, p1.y - wide.y},
                   {p2.x + wide.x, p2.y - wide.y},
                   {p2.x - narrow.x, p2.y + narrow.y}};
  PolygonRegion(m, 4, quad);
}

// Round ends and joins: the pen's disc at every point of the path.
void RoundPiece(Mask& m, Point at, int width) {
  int lo = -(width / 2), hi = (width + 1) / 2 + 1;
  RoundRectRegion(m, at.x + lo, at.y + lo, at.x + hi, at.y + hi, hi - lo, hi - lo);
}

void StrokePath(HeadlessSurface& s, const Pen& pen, int count, const Point* points, bool closed) {
  if (count < 2) return;
  uint32_t pixel = PixelOfColor(pen.colour);
  std::vector<Point> dev(points, points + count);
  for (Point& p : dev) p = ToDevice(s, p);
  if (pen.width <= 1) {
    auto plot = [&](int x, int y) { Plot(s, x, y, pixel); };
    for (int i = 0; i + 1 < count; ++i) Bresenham(dev[size_t(i)], dev[size_t(i) + 1], plot);
    if (closed) Bresenham(dev.back(), dev.front(), plot);
    return;
  }
  int minX = dev[0].x, maxX = dev[0].x, minY = dev[0].y, maxY = dev[0].y;
  for (const Point& p : dev) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int pad = pen.width + 2;
  Mask m(s, minX - pad, minY - pad, maxX + pad, maxY + pad);
  for (int i = 0; i + 1 < count; ++i) WideSegment(m, dev[size_t(i)], dev[size_t(i) + 1], pen.width);
  if (closed) WideSegment(m, dev.back(), dev.front(), pen.width);
  for (const Point& p : dev) RoundPiece(m, p, pen.width);
  if (s.inverting && !closed) {
    // Inverting along an open path, the platform leaves each inner joint as it was: its
    // round piece and the overlap of the two segments meeting there are not inverted.
    int x0 = minX - pad, y0 = minY - pad, x1 = maxX + pad, y1 = maxY + pad;
    for (int i = 1; i + 1 < count; ++i) {
      Mask before(s, x0, y0, x1, y1), after(s, x0, y0, x1, y1), joint(s, x0, y0, x1, y1);
      WideSegment(before, dev[size_t(i) - 1], dev[size_t(i)], pen.width);
      WideSegment(after, dev[size_t(i)], dev[size_t(i) + 1], pen.width);
      RoundPiece(joint, dev[size_t(i)], pen.width);
      joint.ForEach([&](int x, int y) { m.Clear(x, y); });
      before.ForEach([&](int x, int y) {
        if (after.Get(x, y)) m.Clear(x, y);
      });
    }
    // A path that ends where it began joins there too.
    if (count > 2 && dev.front().x == dev.back().x && dev.front().y == dev.back().y) {
      Mask last(s, x0, y0, x1, y1), first(s, x0, y0, x1, y1), joint(s, x0, y0, x1, y1);
      WideSegment(last, dev[size_t(count) - 2], dev.back(), pen.width);
      WideSegment(first, dev[0], dev[1], pen.width);
      RoundPiece(joint, dev[0], pen.width);
      joint.ForEach([&](int x, int y) { m.Clear(x, y); });
      last.ForEach([&](int x, int y) {
        if (first.Get(x, y)) m.Clear(x, y);
      });
    }
  }
  m.Apply(s, pixel);
}

Rect Ordered(const Rect& r) {
  Rect o = r;
  if (o.left > o.right) std::swap(o.left, o.right);
  if (o.top > o.bottom) std::swap(o.top, o.bottom);
  return o;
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
  if (r.left == r.right || r.top == r.bottom) return;
  if (brush) {
    // Inside the outline; without one the brush stops one pixel short at right and bottom.
    int in = pen ? 1 : 0;
    for (int y = r.top + in; y <= r.bottom - 2; ++y)
      Span(s, y - s.originY, r.left + in - s.originX, r.right - 2 - s.originX, PixelOfColor(*brush));
  }
  if (!pen) return;
  Point pts[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
  StrokePath(s, *pen, 4, pts, true);
}

void RasterRoundRect(HeadlessSurface& s, const Rect& box, int cornerW, int cornerH, const Pen* pen,
                     const uint32_t* brush) {
  Rect r = Ordered(box);
  if (r.left == r.right || r.top == r.bottom) return;
  const int64_t ew64 = std::min(int64_t(r.right) - r.left, std::abs(int64_t(cornerW)));
  const int64_t eh64 = std::min(int64_t(r.bottom) - r.top, std::abs(int64_t(cornerH)));
  // The corner curves are traced with exact 64-bit error terms, which grow with the cube of
  // the curve's size; larger curves are not drawn at all rather than traced wrongly.
  constexpr int64_t kMaxCurve = int64_t(1) << 19;
  if (ew64 > kMaxCurve || eh64 > kMaxCurve) return;
  int ew = int(ew64), eh = int(eh64);
  if (ew <= 2 || eh <= 2) {
    RasterRectangle(s, r, pen, brush);
    return;
  }
  int l = r.left - s.originX, t = r.top - s.originY, rr = r.right - s.originX, bb = r.bottom - s.originY;
  if (brush) {
    Mask inside(s, l - 1, t - 1, rr + 1, bb + 1);
    RoundRectRegion(inside, l, t, rr + 1, bb + 1, ew, eh);
    inside.Apply(s, PixelOfColor(*brush));
  }
  if (!pen) return;
  std::vector<Point> path = RoundRectPath(l, t, rr, bb, ew, eh);
  // The path is in device pixels already.
  int ox = s.originX, oy = s.originY;
  s.originX = s.originY = 0;
  StrokePath(s, *pen, int(path.size()), path.data(), true);
  s.originX = ox;
  s.originY = oy;
}

void RasterEllipse(HeadlessSurface& s, const Rect& r, const Pen* pen, const uint32_t* brush) {
  Rect o = Ordered(r);
  RasterRoundRect(s, o, o.right - o.left, o.bottom - o.top, pen, brush);
}

void RasterPolygon(HeadlessSurface& s, int count, const Point* points, const Pen* pen, const uint32_t* brush) {
  if (count < 2) return;
  if (brush && count >= 3) {
    std::vector<Point> dev(points, points + count);
    int minX = dev[0].x, maxX = dev[0].x, minY = dev[0].y, maxY = dev[0].y;
    for (Point& p : dev) p = ToDevice(s, p);
    minX = maxX = dev[0].x;
    minY = maxY = dev[0].y;
    for (const Point& p : dev) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    Mask inside(s, minX, minY, maxX, maxY);
    PolygonRegion(inside, count, dev.data());
    inside.Apply(s, PixelOfColor(*brush));
  }
  if (pen) StrokePath(s, *pen, count, points, true);
}

}  // namespace vd::headless
