/*
 * Converts colours in integers only, adding half the divisor before each division so that results
 * round to nearest. Both directions split the hue circle into sectors of 40, with red at 0, green
 * at 80 and blue at 160.
 */
#include "Common/Utilities/ColorConvert.h"

#include <algorithm>

namespace vd {

Hls RgbToHls(int r, int g, int b) {
  int M = std::max({r, g, b});
  int m = std::min({r, g, b});
  int s = M + m;
  Hls out{0, (s * 240 + 255) / 510, 0};
  // Greys leave here with hue and saturation 0; below, d = 0 would be a divisor.
  if (M == m) return out;
  int d = M - m;
  if (out.luminance <= 120) out.saturation = (d * 240 + s / 2) / s;
  else out.saturation = (d * 240 + (510 - s) / 2) / (510 - s);
  int rd = (M * 40 + d / 2 - r * 40) / d;
  int gd = (M * 40 + d / 2 - g * 40) / d;
  int bd = (M * 40 + d / 2 - b * 40) / d;
  int h;
  if (r == M) h = bd - gd;
  else if (g == M) h = 80 + rd - bd;
  else h = 160 + gd - rd;
  // (255, 0, 128) has bd 20 and gd 40, so −20 becomes 220.
  if (h < 0) h += 240;
  if (h > 240) h -= 240;
  out.hue = h;
  return out;
}

int HueToRgb(int m1, int m2, int h) {
  if (h < 0) h += 240;
  else if (h > 240) h -= 240;
  if (h < 40) return m1 + (h * (m2 - m1) + 20) / 40;
  if (h < 120) return m2;
  if (h >= 160) return m1;
  return m1 + ((160 - h) * (m2 - m1) + 20) / 40;
}

Rgb HlsToRgb(int H, int L, int S) {
  int m2 = L <= 120 ? (L * (240 + S) + 120) / 240 : L + S - (L * S + 120) / 240;
  int m1 = 2 * L - m2;
  return Rgb{(HueToRgb(m1, m2, H + 80) * 255 + 120) / 240, (HueToRgb(m1, m2, H) * 255 + 120) / 240,
             (HueToRgb(m1, m2, H - 80) * 255 + 120) / 240};
}

}  // namespace vd
