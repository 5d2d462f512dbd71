// The rotating sampler: the source rectangle turned by the roll about its centre and
// distorted by the two tilts, sampled with four taps spread over the area an output pixel
// covers (bilinear between them), or the nearest pixel in draft quality. The bilinear step
// runs on two channels at a time in SSE2 doubles: the same operations in the same order as
// the scalar form of RotatedSamplerReference.cpp, so the same bytes.
#include <emmintrin.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Common/CDib/SamplerGeometry.h"
#include "Common/CDib/Samplers.h"
#include "Common/Utilities/Numbers.h"

namespace vd {

namespace {

// Four channels of a pixel as two pairs of doubles.
inline void LoadChannels(const uint8_t* p, __m128d& low, __m128d& high) {
  int32_t v;
  std::memcpy(&v, p, 4);
  __m128i zero = _mm_setzero_si128();
  __m128i c = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero), zero);
  low = _mm_cvtepi32_pd(c);
  high = _mm_cvtepi32_pd(_mm_srli_si128(c, 8));
}

// A + fy × (B − A) with A = P00 + fx × (P10 − P00) and B = P01 + fx × (P11 − P01), for a pair
// of channels; each value stays within 0 … 255.
inline __m128d Bilinear(__m128d p00, __m128d p10, __m128d p01, __m128d p11, __m128d fx, __m128d fy) {
  __m128d a = _mm_add_pd(p00, _mm_mul_pd(fx, _mm_sub_pd(p10, p00)));
  __m128d b = _mm_add_pd(p01, _mm_mul_pd(fx, _mm_sub_pd(p11, p01)));
  return _mm_add_pd(a, _mm_mul_pd(fy, _mm_sub_pd(b, a)));
}
}  // namespace

bool SampleRotated(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args) {
  if (!source.HasHeader() || !output.HasHeader()) return false;
  if (output.BitCount() != 32 || (source.BitCount() != 24 && source.BitCount() != 32)) return false;

  const int N = output.Width(), T = output.Height();
  const int U = source.Height();
  const int u = source.BytesPerPixel();
  const uint32_t fill = FillPixel(u);
  const bool nearest = args.quality < 50;

  const RotatedGeometry g(output, source, args);
  const int64_t ty = g.ty;
  const size_t rowBytes = source.RowBytes();
  const uint8_t* base = source.Pixels();
  const uint8_t* end = base + rowBytes * size_t(U);

  int first, last;
  PartRows(args.part, T, args.rowOffset, first, last);
  for (int r = first; r <= last; ++r) {
    uint8_t* out = output.Row(r);
    const RotatedRow row = g.Row(r);
    const int64_t tx = row.tx;
    const double dx = row.dx, dy = row.dy;

    double sx = row.x, sy = row.y;
    for (int i = 0; i < N; ++i, sx += dx, sy += dy) {
      uint8_t* o = out + 4 * i;
      // Comparisons with NaN fail, so a point that is not a number falls to the fill.
      if (!g.Usable(sx, sy, tx)) {
        PutFill(o, fill);
        continue;
      }
      int X0 = int(sx), Y0 = int(sy);
      const uint8_t* p00 = base + size_t(Y0) * rowBytes + size_t(X0) * size_t(u);
      if (nearest) {
        o[0] = p00[0];
        o[1] = p00[1];
        o[2] = p00[2];
        o[3] = u == 4 ? p00[3] : 255;
        continue;
      }
      double fx = sx - X0, fy = sy - Y0;
      const uint8_t* p10 = p00 + size_t(tx) * size_t(u);
      const uint8_t* p01 = p00 + size_t(ty) * rowBytes;
      const uint8_t* p11 = p01 + size_t(tx) * size_t(u);
      if (u == 4 || p11 + 4 <= end) {
        // Four bytes per tap; for a 24-bit source the fourth is a neighbour's, its result unused.
        __m128d l00, h00, l10, h10, l01, h01, l11, h11;
        LoadChannels(p00, l00, h00);
        LoadChannels(p10, l10, h10);
        LoadChannels(p01, l01, h01);
        LoadChannels(p11, l11, h11);
        __m128d vfx = _mm_set1_pd(fx), vfy = _mm_set1_pd(fy);
        __m128i low = _mm_cvttpd_epi32(Bilinear(l00, l10, l01, l11, vfx, vfy));
        __m128i high = _mm_cvttpd_epi32(Bilinear(h00, h10, h01, h11, vfx, vfy));
        __m128i c = _mm_unpacklo_epi64(low, high);
        int32_t v = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(c, c), c));
        std::memcpy(o, &v, 4);
      } else {
        // The last pixel of the picture's memory: no byte past it may be read.
        for (int c = 0; c < u; ++c) {
          double A = p00[c] + fx * (double(p10[c]) - double(p00[c]));
          double B = p01[c] + fx * (double(p11[c]) - double(p01[c]));
          o[c] = uint8_t(int(A + fy * (B - A)));
        }
      }
      if (u == 3) o[3] = 255;
    }
  }
  return true;
}

}  // namespace vd
