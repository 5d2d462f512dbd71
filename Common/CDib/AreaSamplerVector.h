// SSE2 building blocks shared by the two passes of the area sampler.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace vd {

inline __m128i LoadBytes16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void StoreBytes16(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Asks for the bytes a vertical pass reads a few steps further along the same source row.
// The pass walks down several rows at each step, more streams than the processor follows
// on its own, so without this each step waits on memory. A prefetch never faults, and the
// address is formed as a number so that it may lie past the picture.
constexpr uintptr_t kReadAhead = 1024;
inline void ReadAhead(const uint8_t* p) {
  _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + kReadAhead), _MM_HINT_T0);
}

inline __m128i LoadBytes4(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return _mm_cvtsi32_si128(v);
}

// (sum × recip) >> 20 in four 32-bit lanes, given recip16 = recip × 16 in lanes 0 and 2: the
// product sum × recip16 fits 32 bits and its top byte is the quotient.
inline __m128i Quotients(__m128i sum, __m128i recip16) {
  __m128i even = _mm_mul_epu32(sum, recip16);
  __m128i odd = _mm_mul_epu32(_mm_srli_epi64(sum, 32), recip16);
  return _mm_srli_epi32(_mm_or_si128(even, _mm_slli_epi64(odd, 32)), 24);
}

// Sixteen quotients (each 0 … 255) in lane order as bytes.
inline __m128i PackQuotients(__m128i q0, __m128i q1, __m128i q2, __m128i q3) {
  return _mm_packus_epi16(_mm_packs_epi32(q0, q1), _mm_packs_epi32(q2, q3));
}

}  // namespace vd
