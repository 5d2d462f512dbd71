// The horizontal pass of the area sampler in 256-bit AVX2 vectors, for processors that have
// them: two output pixels per vector, one in each 128-bit half, each half summing exactly
// what one pixel of the SSE2 form sums, so the bytes are the same. A byte shuffle lays two
// neighbouring scratch columns out channel by channel straight from one load, where the
// SSE2 form loads and interleaves each column apart.
#include <immintrin.h>

#include "Common/CDib/AreaSamplerPasses.h"

namespace vd {

namespace {

#define VD_AVX2 __attribute__((target("avx2")))

// For columns b/u and b/u + 1 of a 16-byte load: each channel's two bytes as a pair of
// 16-bit lanes (the fourth channel of a 24-bit source left 0: its lane becomes the alpha).
template <int u>
VD_AVX2 inline __m256i PairPick(int b) {
  const char z = char(0x80);
  auto at = [&](int c, int col) { return (u == 3 && c == 3) ? z : char(b + col * u + c); };
  return _mm256_setr_epi8(at(0, 0), z, at(0, 1), z, at(1, 0), z, at(1, 1), z, at(2, 0), z, at(2, 1), z, at(3, 0), z,
                          at(3, 1), z, at(0, 0), z, at(0, 1), z, at(1, 0), z, at(1, 1), z, at(2, 0), z, at(2, 1), z,
                          at(3, 0), z, at(3, 1), z);
}

VD_AVX2 inline __m256i Load256(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// The four channel quotients of output pixels i (low half) and i + 1 (high half), i even.
template <int u, int pairs>
VD_AVX2 inline __m256i TwoPixels(const uint8_t* scratch, const HorizontalTable& table, int i, __m256i even,
                                 __m256i odd) {
  const uint32_t* block = table.RunOf(i);
  const uint8_t* s0 = scratch + table.taps[size_t(i)].offset;
  const uint8_t* s1 = scratch + table.taps[size_t(i) + 1].offset;
  __m256i sum = _mm256_setzero_si256();
  for (int k = 0; k < pairs; k += 2) {
    // Columns 2k … 2k + 3 of both pixels: 12 or 16 bytes from one load each.
    __m256i x = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(s1 + 2 * k * u),
                                    reinterpret_cast<const __m128i*>(s0 + 2 * k * u));
    sum = _mm256_add_epi32(sum, _mm256_madd_epi16(_mm256_shuffle_epi8(x, even), Load256(block + 8 * (1 + k))));
    if (k + 1 < pairs)
      sum = _mm256_add_epi32(sum, _mm256_madd_epi16(_mm256_shuffle_epi8(x, odd), Load256(block + 8 * (2 + k))));
  }
  // (sum × recip) >> 20: sum × recip × 16 fits 32 bits (the table only takes weights for
  // which it does), so the low half of the product is all of it.
  return _mm256_srli_epi32(_mm256_mullo_epi32(sum, Load256(block)), 24);
}

template <int u, int pairs>
VD_AVX2 int WideRuns(const uint8_t* scratch, const HorizontalTable& table, int N, uint8_t* out) {
  const __m256i even = PairPick<u>(0), odd = PairPick<u>(2 * u);
  const __m128i alpha = u == 3 ? _mm_set1_epi32(int32_t(0xFF000000u)) : _mm_setzero_si128();
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  int i = 0;
  for (; i + 4 <= N; i += 4) {
    __m256i q01 = TwoPixels<u, pairs>(scratch, table, i, even, odd);
    __m256i q23 = TwoPixels<u, pairs>(scratch, table, i + 2, even, odd);
    // Halves hold (i, i + 2) and (i + 1, i + 3) after packing; put them back in order.
    __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(q01, q23), _mm256_setzero_si256());
    __m128i four = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(bytes, order));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * size_t(i)), _mm_or_si128(four, alpha));
  }
  return i;
}

}  // namespace

template <int u>
int AreaHorizontalPassWide(const uint8_t* scratch, const HorizontalTable& table, int N, uint8_t* out) {
  switch (table.pairs) {
    case 1: return WideRuns<u, 1>(scratch, table, N, out);
    case 2: return WideRuns<u, 2>(scratch, table, N, out);
    case 3: return WideRuns<u, 3>(scratch, table, N, out);
    case 4: return WideRuns<u, 4>(scratch, table, N, out);
    case 5: return WideRuns<u, 5>(scratch, table, N, out);
    case 6: return WideRuns<u, 6>(scratch, table, N, out);
    default: return 0;
  }
}

template int AreaHorizontalPassWide<3>(const uint8_t*, const HorizontalTable&, int, uint8_t*);
template int AreaHorizontalPassWide<4>(const uint8_t*, const HorizontalTable&, int, uint8_t*);

}  // namespace vd
