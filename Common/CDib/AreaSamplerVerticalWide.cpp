// The vertical pass of the area sampler in 256-bit AVX2 vectors, for processors that have
// them: 32 bytes per step, each 128-bit half doing exactly what one SSE2 step does, so the
// bytes are the same. Chosen at run time; the SSE2 form stays for every other processor.
#include <immintrin.h>

#include <atomic>

#include "Common/CDib/AreaSamplerPasses.h"
#include "Common/CDib/AreaSamplerVector.h"

namespace vd {

namespace {

// Shared by the whole process and read on each pass, so it is atomic: it may be flipped while
// other threads sample. Relaxed order is enough because no other data is published through it.
std::atomic<bool> wideAllowed{true};

// Lets single functions use AVX2 while the rest of the file is built for the baseline processor.
// Each helper that uses 256-bit intrinsics needs it too, and none may run before
// WideVectorsInUse() has returned true.
#define VD_AVX2 __attribute__((target("avx2")))

VD_AVX2 inline __m256i Load32(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// (sum × recip) >> 20 in eight lanes: sum × recip × 16 fits 32 bits (the pass only takes
// weights for which it does), so the low half of the product is all of it and its top byte
// is the quotient.
VD_AVX2 inline __m256i Quotients8(__m256i sum, __m256i recip16) {
  // With total 256 and recip 4096, a full-white sum of 65280 times recip16 65536 gives 0xFF000000,
  // and the shift leaves 255. The shift must be the logical one, since the product's top bit can
  // be set.
  return _mm256_srli_epi32(_mm256_mullo_epi32(sum, recip16), 24);
}

VD_AVX2 inline void StoreQuotients(uint8_t* p, __m256i m0, __m256i m1, __m256i m2, __m256i m3, __m256i recip16) {
  // Unpacking and packing both stay within 128-bit halves, so the two undo each other and the
  // bytes land in source order without a permute.
  __m256i q = _mm256_packus_epi16(_mm256_packs_epi32(Quotients8(m0, recip16), Quotients8(m1, recip16)),
                                  _mm256_packs_epi32(Quotients8(m2, recip16), Quotients8(m3, recip16)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), q);
}

// Returns the first byte not written, which is begin itself when fewer than 32 bytes remain; the
// caller finishes from there. It reads 2 × pairs rows even where the last weight is 0.
template <int pairs>
VD_AVX2 size_t WidePairs(const uint8_t* firstRow, size_t rowBytes, const uint32_t* weights, size_t begin, size_t end,
                         uint8_t* scratch, uint32_t recip) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i recip16 = _mm256_set1_epi32(int32_t(recip << 4));
  size_t i = begin;
  for (; i + 32 <= end; i += 32) {
    __m256i m0 = zero, m1 = zero, m2 = zero, m3 = zero;
    const uint8_t* p = firstRow + i;
    for (int k = 0; k < pairs; ++k, p += 2 * rowBytes) {
      // The low 16 bits weigh row x, the high 16 bits row y. For count 2 the two words hold (a,
      // 256) and (b, 0).
      const __m256i w = _mm256_set1_epi32(int32_t(weights[k]));
      __m256i x = Load32(p), y = Load32(p + rowBytes);
      ReadAhead(p);
      ReadAhead(p + rowBytes);
      __m256i lo = _mm256_unpacklo_epi8(x, y), hi = _mm256_unpackhi_epi8(x, y);
      m0 = _mm256_add_epi32(m0, _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, zero), w));
      m1 = _mm256_add_epi32(m1, _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, zero), w));
      m2 = _mm256_add_epi32(m2, _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, zero), w));
      m3 = _mm256_add_epi32(m3, _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, zero), w));
    }
    StoreQuotients(scratch + i, m0, m1, m2, m3, recip16);
  }
  return i;
}

// Reached when count is above 4. VerticalWeightsFit caps count at 258, so at most 257 rows lie
// between, and 257 × 255 = 65535 just fills an unsigned 16-bit lane.
VD_AVX2 size_t WideSpan(const uint8_t* firstRow, size_t rowBytes, const RowWeights& w, size_t begin, size_t end,
                        uint8_t* scratch) {
  const uint8_t* lastRow = firstRow + size_t(w.count) * rowBytes;
  const int between = w.count - 1;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ab = _mm256_set1_epi32(int32_t(w.a | (w.b << 16)));
  const __m256i recip16 = _mm256_set1_epi32(int32_t(w.recip << 4));
  size_t i = begin;
  for (; i + 32 <= end; i += 32) {
    __m256i s0 = Load32(firstRow + i), sL = Load32(lastRow + i);
    ReadAhead(firstRow + i);
    ReadAhead(lastRow + i);
    __m256i lo = _mm256_unpacklo_epi8(s0, sL), hi = _mm256_unpackhi_epi8(s0, sL);
    __m256i m0 = _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, zero), ab);
    __m256i m1 = _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, zero), ab);
    __m256i m2 = _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, zero), ab);
    __m256i m3 = _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, zero), ab);
    __m256i sumLo = zero, sumHi = zero;
    const uint8_t* p = firstRow + rowBytes + i;
    for (int r = 0; r < between; ++r, p += rowBytes) {
      __m256i s = Load32(p);
      ReadAhead(p);
      sumLo = _mm256_add_epi16(sumLo, _mm256_unpacklo_epi8(s, zero));
      sumHi = _mm256_add_epi16(sumHi, _mm256_unpackhi_epi8(s, zero));
    }
    // Widening with zeros keeps sums above 32767 positive, which a signed multiply would not; the
    // shift by 8 then applies the weight 256.
    m0 = _mm256_add_epi32(m0, _mm256_slli_epi32(_mm256_unpacklo_epi16(sumLo, zero), 8));
    m1 = _mm256_add_epi32(m1, _mm256_slli_epi32(_mm256_unpackhi_epi16(sumLo, zero), 8));
    m2 = _mm256_add_epi32(m2, _mm256_slli_epi32(_mm256_unpacklo_epi16(sumHi, zero), 8));
    m3 = _mm256_add_epi32(m3, _mm256_slli_epi32(_mm256_unpackhi_epi16(sumHi, zero), 8));
    StoreQuotients(scratch + i, m0, m1, m2, m3, recip16);
  }
  return i;
}

bool ProcessorHasAvx2() {
  // Queried once, on first use; later calls reuse the answer.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

}  // namespace

void AllowWideVectors(bool allowed) { wideAllowed.store(allowed, std::memory_order_relaxed); }

bool WideVectorsInUse() { return wideAllowed.load(std::memory_order_relaxed) && ProcessorHasAvx2(); }

size_t AreaVerticalPassWide(const uint8_t* firstRow, size_t rowBytes, const RowWeights& w,
                            const uint32_t* pairWeights, int pairs, size_t begin, size_t end, uint8_t* scratch) {
  // With pairs 0 the span form takes its weights from w and ignores pairWeights.
  switch (pairs) {
    case 1: return WidePairs<1>(firstRow, rowBytes, pairWeights, begin, end, scratch, w.recip);
    case 2: return WidePairs<2>(firstRow, rowBytes, pairWeights, begin, end, scratch, w.recip);
    case 3: return WidePairs<3>(firstRow, rowBytes, pairWeights, begin, end, scratch, w.recip);
    default: return WideSpan(firstRow, rowBytes, w, begin, end, scratch);
  }
}

}  // namespace vd
