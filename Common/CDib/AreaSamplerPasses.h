// The two passes of the fast axis-aligned sampler. The vertical pass turns the source rows
// under one output row into one scratch row; the horizontal pass turns the scratch row into
// output pixels. Both work in 32-bit integer lanes (SSE2; the vertical pass in AVX2 where
// the processor has it) and give exactly the bytes of the scalar reference: every sum
// stays below 255 × total and total × recip ≤ 2^20, so the products fit 32 bits and never
// need clamping. Weights outside that range take the exact 64-bit form instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/CDib/SamplerGeometry.h"

namespace vd {

// The whole fast sampler (after the checks and the hand-over to the rotating sampler).
bool SampleAxisAlignedFast(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args);

// One output column, laid out for the vector loop.
struct HorizontalTap {
  uint32_t offset;   // byte offset of the first scratch column
  uint32_t count;    // n: full-weight columns after the first
  uint32_t pq;       // p in the low and q in the high 16 bits
  uint32_t recip16;  // recip × 16: the quotient lands in the top byte of the product
};

// True when the row's weights keep the 32-bit lane arithmetic exact.
bool VerticalWeightsFit(const RowWeights& w);

// Scratch bytes [begin, end) become the weighted mean of the same byte of source rows
// w.first … w.first + w.count; firstRow is row w.first, rowBytes the source stride.
void AreaVerticalPass(const uint8_t* firstRow, size_t rowBytes, const RowWeights& w, size_t begin, size_t end,
                      uint8_t* scratch);

// The horizontal pass's tables for one call. When every column spans few enough scratch
// columns, each output pixel gets a fixed run of pairs of 16-bit weights (p, 256 …, q, then
// zeros), so the inner loop has no branch that depends on the column; otherwise each pixel
// walks its own count.
struct HorizontalTable {
  static constexpr int kMaxPairs = 6;
  std::vector<HorizontalTap> taps;  // per column
  int pairs = 0;                    // 1 … kMaxPairs: fixed runs of 2 × pairs columns; 0: walk counts
  // Per column, 1 + pairs vectors of four words: recip16 four times, then each
  // pair of weights repeated four times, ready for the vector loop. Columns go in twos,
  // their vectors side by side (vector v of column i at RunOf(i) + 8 × v), so that a 256-bit
  // vector holds the same vector of both.
  std::vector<uint32_t> runs;
  const uint32_t* RunOf(int i) const {
    return runs.data() + (size_t(i / 2) * size_t(1 + pairs) * 2 + size_t(i % 2)) * 4;
  }
  bool fit = true;  // false: some column needs the exact form
};

// Whether the passes may use 256-bit AVX2 vectors on processors that have them (they give
// the same bytes as the SSE2 form). On by default; tests switch it off to hold the SSE2
// form to the reference as well.
void AllowWideVectors(bool allowed);
bool WideVectorsInUse();

// The AVX2 form of the vertical pass over whole 32-byte steps from begin; returns where it
// stopped. pairs 1 … 3: rows in weighted pairs (pairWeights); otherwise first and last row
// weighted, the rows between summed.
size_t AreaVerticalPassWide(const uint8_t* firstRow, size_t rowBytes, const RowWeights& w,
                            const uint32_t* pairWeights, int pairs, size_t begin, size_t end, uint8_t* scratch);

// The AVX2 form of the horizontal pass over the fixed runs (pairs 1 … kMaxPairs): output
// pixels from 0 in whole steps of four; returns how many it made.
template <int u>
int AreaHorizontalPassWide(const uint8_t* scratch, const HorizontalTable& table, int N, uint8_t* out);

// Fills the table for every output column of the geometry.
void BuildHorizontalTable(const AxisGeometry& g, HorizontalTable& table);

// One output row of N pixels from the scratch row; u is the source's bytes per pixel.
template <int u>
void AreaHorizontalPass(const uint8_t* scratch, const HorizontalTable& table, int N, uint8_t* out);

// The same row in 64-bit arithmetic with clamping, column by column from the geometry.
void AreaHorizontalPassExact(const uint8_t* scratch, const AxisGeometry& g, uint8_t* out);

}  // namespace vd
