// Everything the axis-aligned area sampler needs that depends only on the geometry,
// tabulated once per call: per output row the source rows and their weights, per output
// column the source columns and theirs. Both the reference and the fast passes use these
// tables, so they cannot disagree about where a pixel comes from.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/CDib/Samplers.h"

namespace vd {

constexpr uint8_t kFillLevel = 17;
// Spans are cut at these counts of full-weight pixels after the first, the longest whose
// 16-bit weight totals cannot overflow: a row span weighs its first row, the rows between
// and its last row (255 rows at most), a column span its first column, n columns and one
// more (255 columns at most).
constexpr int kMaxRowSpan = 254;
constexpr int kMaxSpan = 253;

struct RowWeights {
  int32_t first;   // J: first source row
  int32_t count;   // L: rows after the first
  uint32_t a, b;   // weights of the first and last row (both on row J when L = 0)
  uint32_t recip;  // 2^20 ÷ total
  bool usable;
};

struct ColumnWeights {
  int32_t start;   // first source column, or O (the fill margin)
  int32_t count;   // n: full-weight columns after the first
  uint32_t p, q;   // weights of the first and last column
  uint32_t recip;  // 2^20 ÷ total
};

struct AxisGeometry {
  int N = 0, T = 0, O = 0, U = 0, u = 0;
  double stepX = 0, stepY = 0;
  std::vector<double> rowY;  // y0 per output row
  std::vector<double> colX;  // xs per output column
  int32_t truncX = 0;        // trunc(x)
  int32_t columnBegin = 0, columnEnd = 0;  // source columns the vertical pass fills
  std::vector<RowWeights> rows;
  std::vector<ColumnWeights> columns;
};

// Builds the positions and, for area averaging, the weight tables.
void BuildAxisGeometry(const PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args,
                       bool areaWeights, AxisGeometry& g);

// The fill pixel: grey 17, alpha 255 for a 24-bit source and 0 for a 32-bit source.
inline uint32_t FillPixel(int sourceBytesPerPixel) {
  return sourceBytesPerPixel == 4 ? 0x00111111u : 0xFF111111u;
}

inline void PutFill(uint8_t* o, uint32_t fill) {
  o[0] = uint8_t(fill);
  o[1] = uint8_t(fill >> 8);
  o[2] = uint8_t(fill >> 16);
  o[3] = uint8_t(fill >> 24);
}

inline void FillRow(uint8_t* out, int N, uint32_t fill) {
  for (int i = 0; i < N; ++i) PutFill(out + 4 * i, fill);
}

// The last step of both area passes: (sum × recip) >> 20 clamped to 0 … 255, in 64 bits.
inline uint8_t ExactWeighted(int64_t sum, uint32_t recip) {
  int64_t v = (sum * int64_t(recip)) >> 20;
  return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// The rotating sampler's geometry. Each output row samples along a line from its left end
// to its right end (both turned about the rectangle's centre); the taps spread over the
// area an output pixel covers.
struct RotatedRow {
  double x, y;    // sample point of column 0
  double dx, dy;  // step per column
  int64_t tx;     // horizontal tap spacing
};

class RotatedGeometry {
 public:
  RotatedGeometry(const PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args);
  RotatedRow Row(int r) const;
  // Whether taps spaced tx and ty from (sx, sy) lie inside the picture; false for NaN.
  bool Usable(double sx, double sy, int64_t tx) const {
    return sx >= double(tx) && sx <= double(O_ - tx - 1) && sy >= double(ty) && sy <= double(U_ - ty - 1);
  }

  int64_t ty;  // vertical tap spacing

 private:
  int N_, T_, O_, U_;
  double x_, y_, w_, h_, yOffset_, kH_, kV_, cx_, cy_, cos_, sin_;
};

// Bytes of scratch row for a source of O columns: the row itself plus the fill margin
// that spans reaching past the right edge read.
inline size_t ScratchBytes(int O, int u) { return size_t(O + kMaxSpan + 24) * size_t(u) + 64; }
// Prepares the margin of a scratch row: from byte u × O − 4 on, fill grey with alpha 0.
void FillScratchMargin(uint8_t* scratch, int O, int u);

}  // namespace vd
