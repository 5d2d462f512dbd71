// The axis-aligned sampler in its plainest form: the reference that the fast passes must
// match byte for byte.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Common/CDib/SamplerGeometry.h"
#include "Common/CDib/Samplers.h"

namespace vd {

// Refuses a missing header or an unsupported depth, hands a source marked useRotation to
// SampleRotated, and otherwise computes each output byte in scalar 64-bit arithmetic. Geometry and
// weights are built before the row loop; each row of the requested part is then filled, copied
// from nearest pixels, or averaged down into the scratch row and from there across. The scratch
// margin is filled once beforehand, because the vertical pass writes only columns columnBegin up
// to columnEnd. A failed scratch allocation returns false before any output row is touched.
bool SampleAxisAlignedReference(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args) {
  if (!source.HasHeader() || !output.HasHeader()) return false;
  if (output.BitCount() != 32 || (source.BitCount() != 24 && source.BitCount() != 32)) return false;
  if (source.useRotation) return SampleRotated(output, source, args);

  bool area = args.quality > 50;
  AxisGeometry g;
  BuildAxisGeometry(output, source, args, area, g);
  const int u = g.u;
  const uint32_t fill = FillPixel(u);
  std::unique_ptr<uint8_t[]> scratch;
  if (area) {
    scratch.reset(new (std::nothrow) uint8_t[ScratchBytes(g.O, u)]);
    if (!scratch) return false;
    FillScratchMargin(scratch.get(), g.O, u);
  }

  int first, last;
  PartRows(args.part, g.T, args.rowOffset, first, last);
  for (int r = first; r <= last; ++r) {
    uint8_t* out = output.Row(r);
    const RowWeights& rw = g.rows[size_t(r)];
    if (!rw.usable) {
      FillRow(out, g.N, fill);
      continue;
    }
    if (!area) {
      const uint8_t* src = source.Row(rw.first);
      for (int i = 0; i < g.N; ++i) {
        double xs = g.colX[size_t(i)];
        uint8_t* o = out + 4 * i;
        // The range test has to precede the truncation: int(-0.5) is 0, so a position just left of
        // the picture would otherwise copy column 0.
        if (xs >= 0 && xs < g.O) {
          const uint8_t* s = src + size_t(int(xs)) * size_t(u);
          o[0] = s[0];
          o[1] = s[1];
          o[2] = s[2];
          o[3] = u == 4 ? s[3] : 255;
        } else {
          PutFill(o, fill);
        }
      }
      continue;
    }
    // Vertical pass into the scratch row.
    uint8_t* R = scratch.get();
    for (int X = g.columnBegin; X < g.columnEnd; ++X) {
      for (int c = 0; c < u; ++c) {
        auto S = [&](int row) { return int64_t(source.Row(row)[size_t(X) * size_t(u) + size_t(c)]); };
        int64_t sum = int64_t(rw.a) * S(rw.first);
        for (int k = 1; k < rw.count; ++k) sum += 256 * S(rw.first + k);
        sum += int64_t(rw.b) * S(rw.first + rw.count);
        R[size_t(X) * size_t(u) + size_t(c)] = ExactWeighted(sum, rw.recip);
      }
    }
    // Horizontal pass from the scratch row.
    for (int i = 0; i < g.N; ++i) {
      const ColumnWeights& cw = g.columns[size_t(i)];
      uint8_t* o = out + 4 * i;
      for (int c = 0; c < u; ++c) {
        auto V = [&](int col) { return int64_t(R[size_t(col) * size_t(u) + size_t(c)]); };
        int64_t sum = int64_t(cw.p) * V(cw.start);
        // Here count excludes the last column, unlike the row weights, where it reaches the last
        // row. With start 5 and count 2, column 5 takes p, 6 and 7 take 256 and 8 takes q; rows
        // from 5 with count 2 end at row 7.
        for (int k = 1; k <= cw.count; ++k) sum += 256 * V(cw.start + k);
        sum += int64_t(cw.q) * V(cw.start + cw.count + 1);
        o[c] = ExactWeighted(sum, cw.recip);
      }
      if (u == 3) o[3] = 255;
    }
  }
  return true;
}

}  // namespace vd
