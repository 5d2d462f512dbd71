// The rotating sampler in its plain scalar form: the reference that the vector form in
// RotatedSampler.cpp must match byte for byte.
#include <cmath>
#include <cstdlib>

#include "Common/CDib/SamplerGeometry.h"
#include "Common/CDib/Samplers.h"
#include "Common/Utilities/Numbers.h"

namespace vd {

// Both refusals come before the first write, so a false result leaves output untouched.
bool SampleRotatedReference(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args) {
  if (!source.HasHeader() || !output.HasHeader()) return false;
  if (output.BitCount() != 32 || (source.BitCount() != 24 && source.BitCount() != 32)) return false;

  const int N = output.Width(), T = output.Height();
  const int u = source.BytesPerPixel();
  const uint32_t fill = FillPixel(u);
  const bool nearest = args.quality < 50;

  const RotatedGeometry g(output, source, args);
  const int64_t ty = g.ty;
  const size_t rowBytes = source.RowBytes();
  const uint8_t* base = source.Pixels();

  int first, last;
  // Both bounds are inclusive. With 10 rows part 1 covers 0 to 5 and part 2 starts at 5, or at 6
  // when rowOffset is 1.
  PartRows(args.part, T, args.rowOffset, first, last);
  for (int r = first; r <= last; ++r) {
    uint8_t* out = output.Row(r);
    const RotatedRow row = g.Row(r);
    const int64_t tx = row.tx;
    const double dx = row.dx, dy = row.dy;

    double sx = row.x, sy = row.y;
    // The position grows by repeated addition; computing row.x + i * dx instead could round
    // differently and break the byte match.
    for (int i = 0; i < N; ++i, sx += dx, sy += dy) {
      uint8_t* o = out + 4 * i;
      // Comparisons with NaN fail, so a point that is not a number falls to the fill.
      if (!g.Usable(sx, sy, tx)) {
        PutFill(o, fill);
        continue;
      }
      // Usable has ensured sx >= tx >= 1 and sx <= width - tx - 1, and likewise for sy, so
      // truncation rounds down and all four taps stay inside the picture.
      int X0 = int(sx), Y0 = int(sy);
      const uint8_t* p00 = base + size_t(Y0) * rowBytes + size_t(X0) * size_t(u);
      if (nearest) {
        o[0] = p00[0];
        o[1] = p00[1];
        o[2] = p00[2];
        o[3] = u == 4 ? p00[3] : 255;
        continue;
      }
      double fx = sx - X0, fy = sy - Y0;
      const uint8_t* p10 = p00 + size_t(tx) * size_t(u);
      const uint8_t* p01 = p00 + size_t(ty) * rowBytes;
      const uint8_t* p11 = p01 + size_t(tx) * size_t(u);
      // With taps 10, 20 over 30, 40 and fx 0.25, fy 0.5: A is 12.5, B is 32.5, and the result
      // 22.5 is cut to 22.
      for (int c = 0; c < u; ++c) {
        double A = p00[c] + fx * (double(p10[c]) - double(p00[c]));
        double B = p01[c] + fx * (double(p11[c]) - double(p01[c]));
        o[c] = uint8_t(int(A + fy * (B - A)));
      }
      if (u == 3) o[3] = 255;
    }
  }
  return true;
}

}  // namespace vd
