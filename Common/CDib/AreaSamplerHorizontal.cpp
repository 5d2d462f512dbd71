// The horizontal pass of the area sampler: each output pixel is the scratch row's columns
// under it, weighted p (first column), 256 (the n columns after it) and q (the last),
// divided by their total through the tabulated reciprocal. One pixel's channels share a
// vector; four pixels are packed and stored together.
#include <emmintrin.h>

#include "Common/CDib/AreaSamplerPasses.h"
#include "Common/CDib/AreaSamplerVector.h"

namespace vd {

void BuildHorizontalTable(const AxisGeometry& g, HorizontalTable& table) {
  table.taps.resize(size_t(g.N));
  table.fit = true;
  int maxCount = 0;
  for (int i = 0; i < g.N; ++i) {
    const ColumnWeights& c = g.columns[size_t(i)];
    HorizontalTap& t = table.taps[size_t(i)];
    t.offset = uint32_t(c.start) * uint32_t(g.u);
    t.count = uint32_t(c.count);
    t.pq = c.p | (c.q << 16);
    t.recip16 = c.recip << 4;
    // Signed 16-bit weights for the pairwise multiply, a 16-bit sum of the columns between,
    // and total × recip ≤ 2^20 so that sum × recip × 16 stays below 2^32.
    uint64_t total = uint64_t(c.p) + uint64_t(c.q) + 256u * uint64_t(c.count);
    if (c.p > 32767 || c.q > 32767 || c.count < 0 || c.count > 257 || c.recip > (1u << 20) ||
        total * uint64_t(c.recip) > (uint64_t(1) << 20))
      table.fit = false;
    else if (c.count > maxCount)
      maxCount = c.count;
  }
  // A column reads count + 2 scratch columns: p, count × 256, q.
  table.pairs = (maxCount + 3) / 2;
  if (!table.fit || table.pairs > HorizontalTable::kMaxPairs) {
    table.pairs = 0;
    return;
  }
  table.runs.assign(size_t((g.N + 1) / 2) * size_t(1 + table.pairs) * 8, 0);
  for (int i = 0; i < g.N; ++i) {
    const HorizontalTap& t = table.taps[size_t(i)];
    uint32_t* run = const_cast<uint32_t*>(table.RunOf(i));
    run[0] = run[1] = run[2] = run[3] = t.recip16;
    uint16_t weights[2 * HorizontalTable::kMaxPairs] = {};
    weights[0] = uint16_t(t.pq & 0xFFFF);
    for (uint32_t k = 1; k <= t.count; ++k) weights[k] = 256;
    weights[t.count + 1] = uint16_t(t.pq >> 16);
    for (int k = 0; k < table.pairs; ++k)
      for (int lane = 0; lane < 4; ++lane)
        run[8 * (1 + k) + lane] = uint32_t(weights[2 * k]) | uint32_t(weights[2 * k + 1]) << 16;
  }
}

namespace {

// The four channel sums of one output pixel, divided: quotients in 32-bit lanes. For a
// 24-bit source the fourth lane holds a neighbour's byte and is replaced by the alpha.
template <int u>
inline __m128i PixelQuotients(const uint8_t* scratch, const HorizontalTap& t, __m128i zero) {
  const uint8_t* s = scratch + t.offset;
  __m128i first = LoadBytes4(s);
  __m128i last = LoadBytes4(s + size_t(t.count + 1) * u);
  __m128i pairs = _mm_unpacklo_epi8(_mm_unpacklo_epi8(first, last), zero);
  __m128i sum = _mm_madd_epi16(pairs, _mm_set1_epi32(int32_t(t.pq)));
  if (t.count != 0) {
    const uint8_t* p = s + u;
    __m128i between = zero;
    uint32_t k = 0;
    // Two columns per step in eight 16-bit lanes, folded together afterwards.
    if (t.count >= 2) {
      __m128i twin = zero;
      for (; k + 2 <= t.count; k += 2, p += 2 * u)
        twin = _mm_add_epi16(twin, _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero));
      between = _mm_add_epi16(twin, _mm_srli_si128(twin, 2 * u));
    }
    if (k < t.count) between = _mm_add_epi16(between, _mm_unpacklo_epi8(LoadBytes4(p), zero));
    sum = _mm_add_epi32(sum, _mm_slli_epi32(_mm_unpacklo_epi16(between, zero), 8));
  }
  return Quotients(sum, _mm_set1_epi32(int32_t(t.recip16)));
}


// The same for a pixel with a fixed run of 2 × pairs columns and their weights: each pair
// of neighbouring columns is interleaved channel by channel and multiplied with its two
// weights at once.
template <int u, int pairs>
inline __m128i RunQuotients(const uint8_t* scratch, const uint32_t* run, uint32_t offset, __m128i zero) {
  const uint8_t* s = scratch + offset;
  const __m128i* vectors = reinterpret_cast<const __m128i*>(run);
  __m128i sum = zero;
  for (int k = 0; k < pairs; ++k) {
    __m128i here = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 2 * k * u));
    __m128i next = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + (2 * k + 1) * u));
    __m128i twin = _mm_unpacklo_epi8(_mm_unpacklo_epi8(here, next), zero);
    sum = _mm_add_epi32(sum, _mm_madd_epi16(twin, _mm_loadu_si128(vectors + 2 * (1 + k))));
  }
  return Quotients(sum, _mm_loadu_si128(vectors));
}

template <int u, typename PixelFn>
inline void EachPixel(int N, uint8_t* out, PixelFn pixel, int from = 0) {
  const __m128i alpha = u == 3 ? _mm_set1_epi32(int32_t(0xFF000000u)) : _mm_setzero_si128();
  int i = from;
  for (; i + 4 <= N; i += 4) {
    __m128i q0 = pixel(i), q1 = pixel(i + 1), q2 = pixel(i + 2), q3 = pixel(i + 3);
    StoreBytes16(out + 4 * size_t(i), _mm_or_si128(PackQuotients(q0, q1, q2, q3), alpha));
  }
  for (; i < N; ++i) {
    __m128i q = pixel(i);
    int32_t v = _mm_cvtsi128_si32(_mm_or_si128(PackQuotients(q, q, q, q), alpha));
    std::memcpy(out + 4 * size_t(i), &v, 4);
  }
}

template <int u, int pairs>
void RunPass(const uint8_t* scratch, const HorizontalTable& table, int N, uint8_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const int from = WideVectorsInUse() ? AreaHorizontalPassWide<u>(scratch, table, N, out) : 0;
  EachPixel<u>(N, out, [&](int i) { return RunQuotients<u, pairs>(scratch, table.RunOf(i), table.taps[size_t(i)].offset, zero);
  }, from);
}

}  // namespace

template <int u>
void AreaHorizontalPass(const uint8_t* scratch, const HorizontalTable& table, int N, uint8_t* out) {
  switch (table.pairs) {
    case 1: return RunPass<u, 1>(scratch, table, N, out);
    case 2: return RunPass<u, 2>(scratch, table, N, out);
    case 3: return RunPass<u, 3>(scratch, table, N, out);
    case 4: return RunPass<u, 4>(scratch, table, N, out);
    case 5: return RunPass<u, 5>(scratch, table, N, out);
    case 6: return RunPass<u, 6>(scratch, table, N, out);
    default: break;
  }
  const __m128i zero = _mm_setzero_si128();
  const HorizontalTap* taps = table.taps.data();
  EachPixel<u>(N, out, [&](int i) { return PixelQuotients<u>(scratch, taps[i], zero); });
}

template void AreaHorizontalPass<3>(const uint8_t*, const HorizontalTable&, int, uint8_t*);
template void AreaHorizontalPass<4>(const uint8_t*, const HorizontalTable&, int, uint8_t*);

void AreaHorizontalPassExact(const uint8_t* scratch, const AxisGeometry& g, uint8_t* out) {
  const size_t u = size_t(g.u);
  for (int i = 0; i < g.N; ++i) {
    const ColumnWeights& c = g.columns[size_t(i)];
    uint8_t* o = out + 4 * size_t(i);
    const uint8_t* s = scratch + size_t(c.start) * u;
    for (size_t ch = 0; ch < u; ++ch) {
      int64_t sum = int64_t(c.p) * s[ch];
      for (int k = 1; k <= c.count; ++k) sum += 256 * int64_t(s[size_t(k) * u + ch]);
      sum += int64_t(c.q) * s[size_t(c.count + 1) * u + ch];
      o[ch] = ExactWeighted(sum, c.recip);
    }
    if (u == 3) o[3] = 255;
  }
}

}  // namespace vd
