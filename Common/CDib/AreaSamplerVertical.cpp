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

// Few rows: the rows taken in pairs, each pair interleaved byte by byte and multiplied with
// its two weights at once. An odd row count borrows the next row with weight 0; that row
// exists, because a usable row span always ends below the picture's top row.
template <int pairs>
void VerticalPairs(const uint8_t* firstRow, size_t rowBytes, const uint32_t* weights, size_t begin, size_t end,
                   uint8_t* scratch, __m128i recip16) {
  const __m128i zero = _mm_setzero_si128();
  __m128i w[pairs];
  for (int k = 0; k < pairs; ++k) w[k] = _mm_set1_epi32(int32_t(weights[k]));
  for (size_t i = begin; i + 16 <= end; i += 16) {
    __m128i m0 = zero, m1 = zero, m2 = zero, m3 = zero;
    const uint8_t* p = firstRow + i;
    for (int k = 0; k < pairs; ++k, p += 2 * rowBytes) {
      __m128i x = LoadBytes16(p), y = LoadBytes16(p + rowBytes);
      ReadAhead(p);
      ReadAhead(p + rowBytes);
      __m128i lo = _mm_unpacklo_epi8(x, y), hi = _mm_unpackhi_epi8(x, y);
      m0 = _mm_add_epi32(m0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), w[k]));
      m1 = _mm_add_epi32(m1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), w[k]));
      m2 = _mm_add_epi32(m2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), w[k]));
      m3 = _mm_add_epi32(m3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), w[k]));
    }
    StoreBytes16(scratch + i, PackQuotients(Quotients(m0, recip16), Quotients(m1, recip16),
                                            Quotients(m2, recip16), Quotients(m3, recip16)));
  }
}

// Many rows: the first and last row weighted as a pair, the rows between summed in 16 bits.
void VerticalSpan(const uint8_t* firstRow, size_t rowBytes, const RowWeights& w, size_t begin, size_t end,
                  uint8_t* scratch, __m128i recip16) {
  const uint8_t* lastRow = firstRow + size_t(w.count) * rowBytes;
  const int between = w.count - 1;
  const __m128i zero = _mm_setzero_si128();
  const __m128i ab = _mm_set1_epi32(int32_t(w.a | (w.b << 16)));
  for (size_t k = begin; k + 16 <= end; k += 16) {
    __m128i s0 = LoadBytes16(firstRow + k);
    __m128i sL = LoadBytes16(lastRow + k);
    ReadAhead(firstRow + k);
    ReadAhead(lastRow + k);
    // Pairs (first row, last row) of each byte as 16-bit lanes, weighted a and b.
    __m128i lo = _mm_unpacklo_epi8(s0, sL), hi = _mm_unpackhi_epi8(s0, sL);
    __m128i m0 = _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), ab);
    __m128i m1 = _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), ab);
    __m128i m2 = _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), ab);
    __m128i m3 = _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), ab);
    __m128i sumLo = zero, sumHi = zero;
    const uint8_t* p = firstRow + rowBytes + k;
    for (int r = 0; r < between; ++r, p += rowBytes) {
      __m128i s = LoadBytes16(p);
      ReadAhead(p);
      sumLo = _mm_add_epi16(sumLo, _mm_unpacklo_epi8(s, zero));
      sumHi = _mm_add_epi16(sumHi, _mm_unpackhi_epi8(s, zero));
    }
    m0 = _mm_add_epi32(m0, _mm_slli_epi32(_mm_unpacklo_epi16(sumLo, zero), 8));
    m1 = _mm_add_epi32(m1, _mm_slli_epi32(_mm_unpackhi_epi16(sumLo, zero), 8));
    m2 = _mm_add_epi32(m2, _mm_slli_epi32(_mm_unpacklo_epi16(sumHi, zero), 8));
    m3 = _mm_add_epi32(m3, _mm_slli_epi32(_mm_unpackhi_epi16(sumHi, zero), 8));
    StoreBytes16(scratch + k, PackQuotients(Quotients(m0, recip16), Quotients(m1, recip16),
                                            Quotients(m2, recip16), Quotients(m3, recip16)));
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
  const __m128i recip16 = _mm_set1_epi32(int32_t(w.recip << 4));
  // Weights of rows first … first + count (a and b both on the first row when count is 0),
  // then 0 for the borrowed row, as pairs of 16-bit lanes; a longer span sums its rows.
  int pairs = 0;
  uint32_t pairWeights[3] = {};
  if (w.count <= 4) {
    uint16_t rows[6] = {};
    rows[0] = uint16_t(w.a);
    for (int k = 1; k < w.count; ++k) rows[k] = 256;
    rows[w.count] = uint16_t(rows[w.count] + w.b);
    for (int k = 0; k < 3; ++k) pairWeights[k] = uint32_t(rows[2 * k]) | uint32_t(rows[2 * k + 1]) << 16;
    pairs = (w.count + 2) / 2;
  }
  if (WideVectorsInUse()) begin = AreaVerticalPassWide(firstRow, rowBytes, w, pairWeights, pairs, begin, end, scratch);
  const size_t vectorEnd = begin + (end - begin) / 16 * 16;
  switch (pairs) {
    case 1: VerticalPairs<1>(firstRow, rowBytes, pairWeights, begin, end, scratch, recip16); break;
    case 2: VerticalPairs<2>(firstRow, rowBytes, pairWeights, begin, end, scratch, recip16); break;
    case 3: VerticalPairs<3>(firstRow, rowBytes, pairWeights, begin, end, scratch, recip16); break;
    default: VerticalSpan(firstRow, rowBytes, w, begin, end, scratch, recip16); break;
  }
  if (vectorEnd < end) VerticalExact(firstRow, rowBytes, w, vectorEnd, end, scratch);
}

}  // namespace vd
