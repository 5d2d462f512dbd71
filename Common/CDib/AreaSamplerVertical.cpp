// The vertical pass of the area sampler: the source rows under one output row, weighted a
// (first row), 256 (the rows between) and b (last row), averaged into the scratch row. The
// pass is the same for every channel, so it walks bytes, 16 at a time.
#include <emmintrin.h>

#include "Common/CDib/AreaSamplerPasses.h"
#include "Common/CDib/AreaSamplerVector.h"

namespace vd {

bool VerticalWeightsFit(const RowWeights& w) {
  // Signed 16-bit weights for the pairwise multiply, a 16-bit sum of the rows between, and
  // total × recip ≤ 2^20 so that sum × recip × 16 stays below 2^32.
  if (w.a > 511 || w.b > 255 || w.count < 0 || w.count > 258 || w.recip > (1u << 20)) return false;
  uint64_t total = uint64_t(w.a) + uint64_t(w.b) + 256u * uint64_t(w.count > 1 ? w.count - 1 : 0);
  return total * uint64_t(w.recip) <= (uint64_t(1) << 20);
}

namespace {

void VerticalExact(const uint8_t* firstRow, size_t rowBytes, const RowWeights& w, size_t begin, size_t end,
                   uint8_t* scratch) {
  const uint8_t* lastRow = firstRow + size_t(w.count) * rowBytes;
  for (size_t k = begin; k < end; ++k) {
    int64_t sum = int64_t(w.a) * firstRow[k];
    const uint8_t* p = firstRow + rowBytes + k;
    for (int r = 1; r < w.count; ++r, p += rowBytes) sum += 256 * int64_t(*p);
    sum += int64_t(w.b) * lastRow[k];
    scratch[k] = ExactWeighted(sum, w.recip);
  }
}

}  // namespace

void AreaVerticalPass(const uint8_t* firstRow, size_t rowBytes, const RowWeights& w, size_t begin, size_t end,
                      uint8_t* scratch) {
  if (begin >= end) return;
  if (!VerticalWeightsFit(w)) {
    VerticalExact(firstRow, rowBytes, w, begin, end, scratch);
    return;
  }
  const uint8_t* lastRow = firstRow + size_t(w.count) * rowBytes;
  const int between = w.count - 1;
  const __m128i zero = _mm_setzero_si128();
  const __m128i ab = _mm_set1_epi32(int32_t(w.a | (w.b << 16)));
  const __m128i recip16 = _mm_set1_epi32(int32_t(w.recip << 4));
  size_t k = begin;
  for (; k + 16 <= end; k += 16) {
    __m128i s0 = LoadBytes16(firstRow + k);
    __m128i sL = LoadBytes16(lastRow + k);
    // Pairs (first row, last row) of each byte as 16-bit lanes, weighted a and b.
    __m128i lo = _mm_unpacklo_epi8(s0, sL), hi = _mm_unpackhi_epi8(s0, sL);
    __m128i m0 = _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), ab);
    __m128i m1 = _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), ab);
    __m128i m2 = _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), ab);
    __m128i m3 = _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), ab);
    if (between > 0) {
      __m128i sumLo = zero, sumHi = zero;
      const uint8_t* p = firstRow + rowBytes + k;
      for (int r = 0; r < between; ++r, p += rowBytes) {
        __m128i s = LoadBytes16(p);
        sumLo = _mm_add_epi16(sumLo, _mm_unpacklo_epi8(s, zero));
        sumHi = _mm_add_epi16(sumHi, _mm_unpackhi_epi8(s, zero));
      }
      m0 = _mm_add_epi32(m0, _mm_slli_epi32(_mm_unpacklo_epi16(sumLo, zero), 8));
      m1 = _mm_add_epi32(m1, _mm_slli_epi32(_mm_unpackhi_epi16(sumLo, zero), 8));
      m2 = _mm_add_epi32(m2, _mm_slli_epi32(_mm_unpacklo_epi16(sumHi, zero), 8));
      m3 = _mm_add_epi32(m3, _mm_slli_epi32(_mm_unpackhi_epi16(sumHi, zero), 8));
    }
    StoreBytes16(scratch + k, PackQuotients(Quotients(m0, recip16), Quotients(m1, recip16),
                                            Quotients(m2, recip16), Quotients(m3, recip16)));
  }
  if (k < end) VerticalExact(firstRow, rowBytes, w, k, end, scratch);
}

}  // namespace vd
