// The rotating sampler: the source rectangle turned by the roll about its centre and
// distorted by the two tilts, sampled with four taps spread over the area an output pixel
// covers (bilinear between them), or the nearest pixel in draft quality. The bilinear rows
// take neighbouring sample points together (RotatedSamplerRows.h); this file holds the
// per-row set-up and the SSE2 form.
#include <emmintrin.h>

#include <cstdlib>
#include <cstring>

#include "Common/CDib/AreaSamplerPasses.h"
#include "Common/CDib/RotatedSamplerRows.h"
#include "Common/CDib/SamplerGeometry.h"
#include "Common/CDib/Samplers.h"

namespace vd {

namespace {

inline __m128i LoadPixel(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return _mm_cvtsi32_si128(v);
}

// Two pixels' four bytes, in lanes 0 and 1.
inline __m128i LoadPair(const uint8_t* a, const uint8_t* b) { return _mm_unpacklo_epi32(LoadPixel(a), LoadPixel(b)); }

// A + fy × (B − A) with A = P00 + fx × (P10 − P00) and B = P01 + fx × (P11 − P01), truncated:
// channel c of two points, taken from lanes (P00, P00', P10, P10') of top and likewise bottom.
inline __m128i BilinearChannel(__m128i top, __m128i bottom, int c, __m128d fx, __m128d fy) {
  const __m128i byte = _mm_set1_epi32(0xFF);
  __m128i t = _mm_and_si128(_mm_srli_epi32(top, 8 * c), byte);
  __m128i b = _mm_and_si128(_mm_srli_epi32(bottom, 8 * c), byte);
  __m128d p00 = _mm_cvtepi32_pd(t), p10 = _mm_cvtepi32_pd(_mm_srli_si128(t, 8));
  __m128d p01 = _mm_cvtepi32_pd(b), p11 = _mm_cvtepi32_pd(_mm_srli_si128(b, 8));
  __m128d A = _mm_add_pd(p00, _mm_mul_pd(fx, _mm_sub_pd(p10, p00)));
  __m128d B = _mm_add_pd(p01, _mm_mul_pd(fx, _mm_sub_pd(p11, p01)));
  return _mm_slli_epi32(_mm_cvttpd_epi32(_mm_add_pd(A, _mm_mul_pd(fy, _mm_sub_pd(B, A)))), 8 * c);
}

template <int u>
void BilinearPairs(const RotatedTaps& t, double sx, double sy, double dx, double dy, int N, uint8_t* out) {
  const __m128d loX = _mm_set1_pd(t.loX), hiX = _mm_set1_pd(t.hiX);
  const __m128d loY = _mm_set1_pd(t.loY), hiY = _mm_set1_pd(t.hiY);
  const __m128i alpha = u == 3 ? _mm_set1_epi32(int32_t(0xFF000000u)) : _mm_setzero_si128();
  const size_t across = size_t(t.tx) * u, up = size_t(t.ty) * t.rowBytes;
  const __m128d aheadX = _mm_set_sd(kPointsAhead * dx), aheadY = _mm_set_sd(kPointsAhead * dy);
  int i = 0;
  for (; i + 2 <= N; i += 2) {
    const double x0 = sx, y0 = sy;
    const double x1 = x0 + dx, y1 = y0 + dy;
    sx = x1 + dx;
    sy = y1 + dy;
    uint8_t* o = out + 4 * size_t(i);
    __m128d vx = _mm_set_pd(x1, x0), vy = _mm_set_pd(y1, y0);
    __m128d ok = _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(vx, loX), _mm_cmple_pd(vx, hiX)),
                            _mm_and_pd(_mm_cmpge_pd(vy, loY), _mm_cmple_pd(vy, hiY)));
    if (_mm_movemask_pd(ok) != 3) {
      BilinearPixel(t, x0, y0, o);
      BilinearPixel(t, x1, y1, o + 4);
      continue;
    }
    __m128i ix = _mm_cvttpd_epi32(vx), iy = _mm_cvttpd_epi32(vy);
    {
      // The point ahead need not be exact: its taps are only asked for.
      int ax = _mm_cvttsd_si32(_mm_add_sd(vx, aheadX)), ay = _mm_cvttsd_si32(_mm_add_sd(vy, aheadY));
      ReadTapsAhead(t, int32_t(uint32_t(ay) * uint32_t(t.rowBytes) + uint32_t(ax) * uint32_t(u)), up);
    }
    size_t a = size_t(_mm_cvtsi128_si32(iy)) * t.rowBytes + size_t(_mm_cvtsi128_si32(ix)) * u;
    size_t b = size_t(_mm_cvtsi128_si32(_mm_srli_si128(iy, 4))) * t.rowBytes +
               size_t(_mm_cvtsi128_si32(_mm_srli_si128(ix, 4))) * u;
    // Four bytes per tap; for a 24-bit source the fourth is a neighbour's, its result
    // unused, but the picture's very last pixel has no neighbour to read.
    if (u == 3 && (a > b ? a : b) + up + across + 4 > t.pictureBytes) {
      BilinearPixel(t, x0, y0, o);
      BilinearPixel(t, x1, y1, o + 4);
      continue;
    }
    const uint8_t* pa = t.base + a;
    const uint8_t* pb = t.base + b;
    __m128i top = _mm_unpacklo_epi64(LoadPair(pa, pb), LoadPair(pa + across, pb + across));
    __m128i bottom = _mm_unpacklo_epi64(LoadPair(pa + up, pb + up), LoadPair(pa + up + across, pb + up + across));
    __m128d fx = _mm_sub_pd(vx, _mm_cvtepi32_pd(ix)), fy = _mm_sub_pd(vy, _mm_cvtepi32_pd(iy));
    __m128i v = _mm_or_si128(BilinearChannel(top, bottom, 0, fx, fy), BilinearChannel(top, bottom, 1, fx, fy));
    v = _mm_or_si128(v, BilinearChannel(top, bottom, 2, fx, fy));
    v = _mm_or_si128(v, u == 4 ? BilinearChannel(top, bottom, 3, fx, fy) : alpha);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), v);
  }
  for (; i < N; ++i, sx += dx, sy += dy) BilinearPixel(t, sx, sy, out + 4 * size_t(i));
}

}  // namespace

void BilinearRow(const RotatedTaps& t, double sx, double sy, double dx, double dy, int N, uint8_t* out) {
  if (t.u == 4) BilinearPairs<4>(t, sx, sy, dx, dy, N, out);
  else BilinearPairs<3>(t, sx, sy, dx, dy, N, out);
}

bool SampleRotated(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args) {
  if (!source.HasHeader() || !output.HasHeader()) return false;
  if (output.BitCount() != 32 || (source.BitCount() != 24 && source.BitCount() != 32)) return false;

  const int N = output.Width(), T = output.Height();
  const int O = source.Width(), U = source.Height();
  const int u = source.BytesPerPixel();
  const uint32_t fill = FillPixel(u);
  const bool nearest = args.quality < 50;
  const bool wide = WideVectorsInUse();

  const RotatedGeometry g(output, source, args);
  RotatedTaps taps;
  taps.base = source.Pixels();
  taps.rowBytes = source.RowBytes();
  taps.pictureBytes = taps.rowBytes * size_t(U);
  taps.u = u;
  taps.ty = g.ty;
  taps.loY = double(g.ty);
  taps.hiY = double(U - g.ty - 1);
  taps.fill = fill;

  int first, last;
  PartRows(args.part, T, args.rowOffset, first, last);
  for (int r = first; r <= last; ++r) {
    uint8_t* out = output.Row(r);
    const RotatedRow row = g.Row(r);
    taps.tx = row.tx;
    taps.loX = double(row.tx);
    taps.hiX = double(O - row.tx - 1);
    if (!nearest) {
      (wide ? BilinearRowWide : BilinearRow)(taps, row.x, row.y, row.dx, row.dy, N, out);
      continue;
    }
    double sx = row.x, sy = row.y;
    for (int i = 0; i < N; ++i, sx += row.dx, sy += row.dy) {
      uint8_t* o = out + 4 * i;
      if (!g.Usable(sx, sy, row.tx)) {
        PutFill(o, fill);
        continue;
      }
      const uint8_t* p = taps.base + size_t(int(sy)) * taps.rowBytes + size_t(int(sx)) * size_t(u);
      o[0] = p[0];
      o[1] = p[1];
      o[2] = p[2];
      o[3] = u == 4 ? p[3] : 255;
    }
  }
  return true;
}

}  // namespace vd
