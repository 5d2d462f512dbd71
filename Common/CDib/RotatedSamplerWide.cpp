// The bilinear rows of the rotating sampler in 256-bit AVX2 vectors, for processors that
// have them: four sample points per step, each lane doing exactly what the scalar pixel
// does, so the bytes are the same. Chosen at run time with the area sampler's wide passes.
#include <immintrin.h>

#include <cstring>

#include "Common/CDib/RotatedSamplerRows.h"

namespace vd {

namespace {

#define VD_AVX2 __attribute__((target("avx2")))

VD_AVX2 inline int32_t LoadPixel(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Four pixels' four bytes, one per lane.
VD_AVX2 inline __m128i LoadFour(const uint8_t* const* p, size_t offset) {
  return _mm_setr_epi32(LoadPixel(p[0] + offset), LoadPixel(p[1] + offset), LoadPixel(p[2] + offset),
                        LoadPixel(p[3] + offset));
}

// Channel c of four points: lanes (P00 × 4, P10 × 4) of top and (P01 × 4, P11 × 4) of bottom.
VD_AVX2 inline __m128i BilinearChannel(__m256i top, __m256i bottom, int c, __m256d fx, __m256d fy) {
  // Byte c of every lane, the other three bytes zero.
  const char k = char(c), z = char(0x80);
  const __m256i pick = _mm256_setr_epi8(k, z, z, z, k + 4, z, z, z, k + 8, z, z, z, k + 12, z, z, z,
                                        k, z, z, z, k + 4, z, z, z, k + 8, z, z, z, k + 12, z, z, z);
  __m256i t = _mm256_shuffle_epi8(top, pick);
  __m256i b = _mm256_shuffle_epi8(bottom, pick);
  __m256d p00 = _mm256_cvtepi32_pd(_mm256_castsi256_si128(t)), p10 = _mm256_cvtepi32_pd(_mm256_extracti128_si256(t, 1));
  __m256d p01 = _mm256_cvtepi32_pd(_mm256_castsi256_si128(b)), p11 = _mm256_cvtepi32_pd(_mm256_extracti128_si256(b, 1));
  __m256d A = _mm256_add_pd(p00, _mm256_mul_pd(fx, _mm256_sub_pd(p10, p00)));
  __m256d B = _mm256_add_pd(p01, _mm256_mul_pd(fx, _mm256_sub_pd(p11, p01)));
  return _mm_slli_epi32(_mm256_cvttpd_epi32(_mm256_add_pd(A, _mm256_mul_pd(fy, _mm256_sub_pd(B, A)))), 8 * c);
}

// Byte offsets in the picture of the pixels at columns ix and rows iy.
template <int u>
VD_AVX2 inline __m128i TapOffsets(__m128i ix, __m128i iy, __m128i rowBytes) {
  return _mm_add_epi32(_mm_mullo_epi32(iy, rowBytes),
                       u == 4 ? _mm_slli_epi32(ix, 2) : _mm_add_epi32(ix, _mm_add_epi32(ix, ix)));
}

template <int u>
VD_AVX2 void BilinearFours(const RotatedTaps& t, double sx, double sy, double dx, double dy, int N, uint8_t* out) {
  const __m256d loX = _mm256_set1_pd(t.loX), hiX = _mm256_set1_pd(t.hiX);
  const __m256d loY = _mm256_set1_pd(t.loY), hiY = _mm256_set1_pd(t.hiY);
  const __m128i alpha = u == 3 ? _mm_set1_epi32(int32_t(0xFF000000u)) : _mm_setzero_si128();
  const size_t across = size_t(t.tx) * u, up = size_t(t.ty) * t.rowBytes;
  const __m128i rowBytes = _mm_set1_epi32(int32_t(t.rowBytes));
  // The largest first-tap offset whose last tap's four bytes lie inside the picture (usable
  // points keep every offset far below 2^31, so this fits as well).
  const __m128i lastFirstTap = _mm_set1_epi32(int32_t(int64_t(t.pictureBytes) - int64_t(up + across) - 4));
  const __m256d aheadX = _mm256_set1_pd(kPointsAhead * dx), aheadY = _mm256_set1_pd(kPointsAhead * dy);
  int i = 0;
  for (; i + 4 <= N; i += 4) {
    double x[4], y[4];
    x[0] = sx, y[0] = sy;
    for (int k = 1; k < 4; ++k) x[k] = x[k - 1] + dx, y[k] = y[k - 1] + dy;
    sx = x[3] + dx;
    sy = y[3] + dy;
    uint8_t* o = out + 4 * size_t(i);
    __m256d vx = _mm256_set_pd(x[3], x[2], x[1], x[0]), vy = _mm256_set_pd(y[3], y[2], y[1], y[0]);
    __m256d ok = _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(vx, loX, _CMP_GE_OQ), _mm256_cmp_pd(vx, hiX, _CMP_LE_OQ)),
                               _mm256_and_pd(_mm256_cmp_pd(vy, loY, _CMP_GE_OQ), _mm256_cmp_pd(vy, hiY, _CMP_LE_OQ)));
    if (_mm256_movemask_pd(ok) != 15) {
      for (int k = 0; k < 4; ++k) BilinearPixel(t, x[k], y[k], o + 4 * k);
      continue;
    }
    __m128i ix = _mm256_cvttpd_epi32(vx), iy = _mm256_cvttpd_epi32(vy);
    // Byte offsets of the four first taps; a picture holds less than 2^31 bytes.
    __m128i offsets = TapOffsets<u>(ix, iy, rowBytes);
    // The points ahead need not be exact: their taps are only asked for.
    __m128i ahead = TapOffsets<u>(_mm256_cvttpd_epi32(_mm256_add_pd(vx, aheadX)),
                                  _mm256_cvttpd_epi32(_mm256_add_pd(vy, aheadY)), rowBytes);
    ReadTapsAhead(t, _mm_cvtsi128_si32(ahead), up);
    ReadTapsAhead(t, _mm_extract_epi32(ahead, 3), up);
    // Four bytes per tap; for a 24-bit source the fourth is a neighbour's, its result
    // unused, but the picture's very last pixel has no neighbour to read.
    if (u == 3 && _mm_movemask_epi8(_mm_cmpgt_epi32(offsets, lastFirstTap)) != 0) {
      for (int k = 0; k < 4; ++k) BilinearPixel(t, x[k], y[k], o + 4 * k);
      continue;
    }
    int32_t at[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), offsets);
    const uint8_t* p[4] = {t.base + at[0], t.base + at[1], t.base + at[2], t.base + at[3]};
    __m256i top = _mm256_set_m128i(LoadFour(p, across), LoadFour(p, 0));
    __m256i bottom = _mm256_set_m128i(LoadFour(p, up + across), LoadFour(p, up));
    __m256d fx = _mm256_sub_pd(vx, _mm256_cvtepi32_pd(ix)), fy = _mm256_sub_pd(vy, _mm256_cvtepi32_pd(iy));
    __m128i v = _mm_or_si128(BilinearChannel(top, bottom, 0, fx, fy), BilinearChannel(top, bottom, 1, fx, fy));
    v = _mm_or_si128(v, BilinearChannel(top, bottom, 2, fx, fy));
    v = _mm_or_si128(v, u == 4 ? BilinearChannel(top, bottom, 3, fx, fy) : alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
  }
  for (; i < N; ++i, sx += dx, sy += dy) BilinearPixel(t, sx, sy, out + 4 * size_t(i));
}

}  // namespace

void BilinearRowWide(const RotatedTaps& t, double sx, double sy, double dx, double dy, int N, uint8_t* out) {
  if (t.u == 4) BilinearFours<4>(t, sx, sy, dx, dy, N, out);
  else BilinearFours<3>(t, sx, sy, dx, dy, N, out);
}

}  // namespace vd
