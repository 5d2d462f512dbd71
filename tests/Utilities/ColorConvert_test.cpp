/*
 * Checks the colour conversions in both directions against fixed tables, with red, green and blue
 * on 0..255 and hue, luminance and saturation on 0..240.
 */
#include "Common/Utilities/ColorConvert.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Results are rounded: (10, 20, 30) has luminance 40 * 240 / 510 = 18.8, so 19. Greys report hue
// 0.
TEST(ColorConvert, RgbToHlsTable) {
  struct Case { int r, g, b, h, l, s; } cases[] = {
      {255, 0, 0, 0, 120, 240},   {0, 255, 0, 80, 120, 240}, {0, 0, 255, 160, 120, 240},
      {255, 128, 0, 20, 120, 240}, {128, 128, 128, 0, 120, 0}, {255, 255, 255, 0, 240, 0},
      {0, 0, 0, 0, 0, 0},          {10, 20, 30, 140, 19, 120},
  };
  for (const Case& c : cases) {
    Hls h = RgbToHls(c.r, c.g, c.b);
    EXPECT_EQ(h.hue, c.h) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(h.luminance, c.l) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(h.saturation, c.s) << c.r << "," << c.g << "," << c.b;
  }
}

// Hue 240 equals 0, and 255 acts as 15: green is 255 * 15 / 40 = 95.6, so 96.
TEST(ColorConvert, HlsToRgbTable) {
  struct Case { int h, l, s, r, g, b; } cases[] = {
      {0, 120, 240, 255, 0, 0}, {240, 120, 240, 255, 0, 0}, {255, 120, 240, 255, 96, 0},
      {120, 120, 240, 0, 255, 255}, {140, 19, 120, 10, 20, 31},
  };
  for (const Case& c : cases) {
    Rgb v = HlsToRgb(c.h, c.l, c.s);
    EXPECT_EQ(v.red, c.r) << c.h << "," << c.l << "," << c.s;
    EXPECT_EQ(v.green, c.g) << c.h << "," << c.l << "," << c.s;
    EXPECT_EQ(v.blue, c.b) << c.h << "," << c.l << "," << c.s;
  }
  // Without saturation the hue must not matter; l = 30 gives 7770 / 240 = 32.
  for (int l = 0; l <= 240; l += 30) {
    Rgb grey = HlsToRgb(77, l, 0);
    int expected = (l * 255 + 120) / 240;
    EXPECT_EQ(grey.red, expected);
    EXPECT_EQ(grey.green, expected);
    EXPECT_EQ(grey.blue, expected);
  }
}

}  // namespace
}  // namespace vd
