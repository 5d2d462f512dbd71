#include "Common/CDib/SamplerGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Common/Utilities/Numbers.h"

namespace vd {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

RotatedGeometry::RotatedGeometry(const PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args)
    : N_(output.Width()), T_(output.Height()), O_(source.Width()), U_(source.Height()),
      x_(args.x), y_(args.y), w_(args.w), h_(args.h) {
  double stepY = h_ / double(T_);
  yOffset_ = 0.5 * stepY * double(args.lineCode);
  kH_ = double(args.tiltY) * h_ / 360.0;
  kV_ = double(args.tiltX) * w_ / 360.0;
  cx_ = x_ + w_ / 2.0;
  cy_ = y_ + h_ / 2.0;
  double theta = double(args.roll) * kPi / 180.0;
  cos_ = std::cos(theta);
  sin_ = std::sin(theta);
  ty = std::max<int64_t>(1, std::llabs(int64_t(TruncToInt32(0.5 * (h_ - 2.0 * kH_) / double(T_)))));
}

RotatedRow RotatedGeometry::Row(int r) const {
  // The row's ends before turning: a tilt about the vertical axis shortens the left edge and
  // lengthens the right one; a tilt about the horizontal axis widens row 0 and narrows the last.
  // Evaluated left to right as written: (2 × kV × r) ÷ T, not 2 × kV × (r ÷ T).
  double rr = double(r), T = double(T_);
  double XL = x_ - kV_ + 2.0 * kV_ * rr / T;
  double YL = y_ + kH_ + (h_ - 2.0 * kH_) * rr / T + yOffset_;
  double XR = x_ + w_ + kV_ - 2.0 * kV_ * rr / T;
  double YR = y_ - kH_ + (h_ + 2.0 * kH_) * rr / T + yOffset_;
  RotatedRow row;
  row.tx = std::max<int64_t>(1, std::llabs(int64_t(TruncToInt32(0.5 * (XR - XL) / double(N_)))));
  row.x = cx_ + cos_ * (XL - cx_) + sin_ * (YL - cy_);
  row.y = cy_ - sin_ * (XL - cx_) + cos_ * (YL - cy_);
  double xr = cx_ + cos_ * (XR - cx_) + sin_ * (YR - cy_);
  double yr = cy_ - sin_ * (XR - cx_) + cos_ * (YR - cy_);
  row.dx = (xr - row.x) / double(N_);
  row.dy = (yr - row.y) / double(N_);
  return row;
}

void PartRows(int part, int rows, int rowOffset, int& first, int& last) {
  int64_t begin = 0, end = int64_t(rows) - 1;
  if (part == 1) end = std::min<int64_t>(rows / 2, end);
  else if (part == 2) begin = int64_t(rows / 2) + rowOffset;
  // Whatever the offset says, only rows of the output are ever rendered.
  first = int(std::clamp<int64_t>(begin, 0, std::max(rows, 0)));
  last = int(std::clamp<int64_t>(end, -1, int64_t(rows) - 1));
}

void FillScratchMargin(uint8_t* scratch, int O, int u) {
  // The whole row starts as fill, so that a column the vertical pass never reached (a span
  // that runs backwards, or past the right edge) reads the fill value too.
  size_t bytes = ScratchBytes(O, u);
  std::memset(scratch, kFillLevel, bytes);
  if (u == 4)
    for (size_t i = 3; i < bytes; i += 4) scratch[i] = 0;
}

void BuildAxisGeometry(const PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args,
                       bool areaWeights, AxisGeometry& g) {
  g.N = output.Width();
  g.T = output.Height();
  g.O = source.Width();
  g.U = source.Height();
  g.u = source.BytesPerPixel();
  g.stepX = double(args.w) / double(g.N);
  g.stepY = double(args.h) / double(g.T);
  double yOffset = 0.5 * g.stepY * double(args.lineCode);
  g.truncX = TruncToInt32(args.x);

  // Positions advance by repeated addition of the step, in double precision; the half-line
  // offset comes on top of the row's position.
  g.rowY.resize(size_t(g.T));
  double yr = double(args.y);
  for (int r = 0; r < g.T; ++r, yr += g.stepY) g.rowY[size_t(r)] = yr + yOffset;
  g.colX.resize(size_t(g.N));
  double xs = double(args.x);
  for (int i = 0; i < g.N; ++i, xs += g.stepX) g.colX[size_t(i)] = xs;

  g.rows.resize(size_t(g.T));
  for (int r = 0; r < g.T; ++r) {
    RowWeights& w = g.rows[size_t(r)];
    double top = g.rowY[size_t(r)];
    double end = top + g.stepY;
    int64_t J = TruncToInt32(top);
    int64_t L = int64_t(TruncToInt32(end)) - J;
    w.usable = J >= 0 && L >= 0 && J + L + 1 < g.U && g.truncX < g.O;
    L = std::min<int64_t>(L, kMaxRowSpan);
    w.first = int32_t(J);
    w.count = int32_t(std::max<int64_t>(L, 0));
    if (!areaWeights || !w.usable) continue;
    int64_t a = TruncToInt32(256.0 * (1.0 - (top - double(J))));
    int64_t b = TruncToInt32(256.0 * (end - std::trunc(end)));
    if (L == 0 && b < 0) {
      // A span inside row J that starts below the picture (y0 in -1..0): both weights fall
      // on row J, so their sum is the weight; kept as one non-negative weight.
      a += b;
      b = 0;
    }
    int64_t total = a + b + 256 * std::max<int64_t>(L - 1, 0);
    if (total <= 0) {
      // Degenerate weights (a span ending exactly where it starts): take row J alone.
      a = 256;
      b = 0;
      total = 256 + 256 * std::max<int64_t>(L - 1, 0);
    }
    w.a = uint32_t(a);
    w.b = uint32_t(b);
    w.recip = uint32_t((1u << 20) / uint32_t(total));
  }

  if (!areaWeights) return;
  double endX = double(args.x) + double(args.w) + 16.0;
  g.columnBegin = std::max(0, g.truncX);
  g.columnEnd = std::min<int64_t>(g.O - 1, TruncToInt32(endX));
  if (g.columnEnd < g.columnBegin) g.columnEnd = g.columnBegin;

  g.columns.resize(size_t(g.N));
  for (int i = 0; i < g.N; ++i) {
    ColumnWeights& c = g.columns[size_t(i)];
    double x0 = g.colX[size_t(i)];
    double x1 = x0 + g.stepX;
    int64_t D = TruncToInt32(x0);
    int64_t n = int64_t(TruncToInt32(x1)) - D;
    n = std::clamp<int64_t>(n, 0, kMaxSpan);
    int64_t p = TruncToInt32(256.0 * (1.0 - (x0 - double(D)))) & 0xFF;
    int64_t q = TruncToInt32(256.0 * (x1 - std::trunc(x1)));
    int64_t total = p + q + 256 * n;
    if (q < 0 || total <= 0) {
      // A span that ends left of its start column has no meaningful weights: take the
      // start column alone.
      p = 256;
      q = 0;
      n = 0;
      total = 256;
    }
    c.start = (D < 0 || D >= int64_t(g.O) - n) ? g.O : int32_t(D);
    c.count = int32_t(n);
    c.p = uint32_t(p);
    c.q = uint32_t(q);
    c.recip = uint32_t((1u << 20) / uint32_t(total));
  }
}

}  // namespace vd
