// The bilinear rows of the rotating sampler. A row's sample points are evenly spaced along a
// line, so the vector forms take two (SSE2) or four (AVX2) neighbouring points at once, one
// channel of all of them per vector of doubles: the same operations in the same order as the
// scalar form of RotatedSamplerReference.cpp for every point, so the same bytes. A group with
// a point outside the usable picture, and the last points of a row, go through the scalar
// pixel below.
#pragma once

#include <xmmintrin.h>

#include <cstddef>
#include <cstdint>

#include "Common/CDib/SamplerGeometry.h"

namespace vd {

// What a row of bilinear samples reads: the picture, where its taps are spread, and the
// points whose taps lie inside it.
struct RotatedTaps {
  const uint8_t* base;
  size_t rowBytes;
  size_t pictureBytes;  // rowBytes × rows: no tap may read past it
  int u;                // source bytes per pixel, 3 or 4
  int64_t tx, ty;       // tap spacing along and across the picture's rows
  double loX, hiX, loY, hiY;  // usable points: loX ≤ sx ≤ hiX and loY ≤ sy ≤ hiY
  uint32_t fill;
};

// A rolled row crosses many source rows and reads a few bytes on each, a pattern the
// processor does not foresee, so the vector forms ask for the taps of the point this many
// steps along the row before they need them; otherwise nearly every step waits on memory.
constexpr int kPointsAhead = 32;

// Asks for the first and lower taps at byte offset `at` of the picture (any offset: a
// prefetch never faults, and the address is formed as a number).
inline void ReadTapsAhead(const RotatedTaps& t, int32_t at, size_t up) {
  const uintptr_t p = reinterpret_cast<uintptr_t>(t.base) + uintptr_t(intptr_t(at));
  _mm_prefetch(reinterpret_cast<const char*>(p), _MM_HINT_T0);
  _mm_prefetch(reinterpret_cast<const char*>(p + up), _MM_HINT_T0);
}

// One output pixel for the sample point (sx, sy), exactly as the reference makes it.
inline void BilinearPixel(const RotatedTaps& t, double sx, double sy, uint8_t* o) {
  // Comparisons with NaN fail, so a point that is not a number falls to the fill.
  if (!(sx >= t.loX && sx <= t.hiX && sy >= t.loY && sy <= t.hiY)) {
    PutFill(o, t.fill);
    return;
  }
  int X0 = int(sx), Y0 = int(sy);
  const size_t u = size_t(t.u);
  const uint8_t* p00 = t.base + size_t(Y0) * t.rowBytes + size_t(X0) * u;
  const uint8_t* p10 = p00 + size_t(t.tx) * u;
  const uint8_t* p01 = p00 + size_t(t.ty) * t.rowBytes;
  const uint8_t* p11 = p01 + size_t(t.tx) * u;
  double fx = sx - X0, fy = sy - Y0;
  for (size_t c = 0; c < u; ++c) {
    double A = p00[c] + fx * (double(p10[c]) - double(p00[c]));
    double B = p01[c] + fx * (double(p11[c]) - double(p01[c]));
    o[c] = uint8_t(int(A + fy * (B - A)));
  }
  if (u == 3) o[3] = 255;
}

// N output pixels from the point (sx, sy) on, advancing by (dx, dy) per pixel by repeated
// addition.
void BilinearRow(const RotatedTaps& t, double sx, double sy, double dx, double dy, int N, uint8_t* out);
void BilinearRowWide(const RotatedTaps& t, double sx, double sy, double dx, double dy, int N, uint8_t* out);

}  // namespace vd
