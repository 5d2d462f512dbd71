/*
 * Checks the in-place picture filters: blur, tint, contrast with brightness, and the squeeze into
 * the video range. Each test sets bytes in a small buffer, runs a filter over it and compares
 * single bytes with numbers worked out by hand or, for the tint, with the colour conversion
 * helpers. Samples lie in the order blue, green, red and, at 32 bits, alpha.
 */
#include "Common/CDib/PictureOptions.h"

#include "Common/Utilities/ColorConvert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vd {
namespace {

int Green(const PixelBuffer& b, int x, int row) { return b.Row(row)[x * (b.BitCount() / 8) + 1]; }

TEST(BlurPicture, WorksInPlaceRowByRowAndLeftToRight) {
  // The left neighbour and the row below are already blurred when a pixel is worked out.
  PixelBuffer wide(4, 3, 24);
  // Green of pixel 1. The centre weighs 4 of 16, so 160 becomes 40; a blur reading from an
  // untouched copy would give the right neighbour 20, not 5.
  wide.Row(1)[3 + 1] = 160;
  BlurPicture(wide);
  EXPECT_EQ(Green(wide, 1, 1), 40);
  EXPECT_EQ(Green(wide, 2, 1), 5);  // 2 × 40 ÷ 16, not 2 × 160 ÷ 16

  PixelBuffer tall(3, 4, 32);
  tall.Row(1)[4 + 1] = 160;
  tall.Row(1)[4 + 3] = 9;
  BlurPicture(tall);
  EXPECT_EQ(Green(tall, 1, 1), 40);
  EXPECT_EQ(Green(tall, 1, 2), 5);
  EXPECT_EQ(tall.Row(1)[4 + 3], 9);  // alpha is left alone
}

TEST(BlurPicture, OutermostRowsAndColumnsKeepTheirValues) {
  PixelBuffer b(3, 3, 24);
  std::memset(b.Pixels(), 255, b.RowBytes() * 3);
  // With a black centre only the eight neighbours count. They weigh 12 together, so the result is
  // 3060 / 16, cut to 191.
  std::memset(b.Row(1) + 3, 0, 3);
  BlurPicture(b);
  EXPECT_EQ(Green(b, 1, 1), 12 * 255 / 16);
  for (int i = 0; i < 3; ++i)
    for (int x = 0; x < 3; ++x)
      if (i != 1 || x != 1) EXPECT_EQ(Green(b, x, i), 255) << x << "," << i;
}

TEST(PictureOptions, DepthsBelowTwentyFourBitsAreLeftAlone) {
  PixelBuffer b(4, 4, 16);
  for (size_t i = 0; i < b.RowBytes() * 4; ++i) b.Pixels()[i] = uint8_t(i * 37);
  std::string before(reinterpret_cast<const char*>(b.Pixels()), b.RowBytes() * 4);
  BlurPicture(b);
  TintPicture(b, 0xFF);
  AdjustContrastBrightness(b, 100, 0);
  MakeVideoSafe(b);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.Pixels()), before.size()), before);
}

// Each pixel becomes the tint's hue and saturation at the pixel's own lightness.
TEST(TintPicture, KeepsEachPixelsLightnessInTheTintsHue) {
  // Red is the low byte, so 0x0000FF is pure red. White and black have no saturation and must give
  // greys.
  const int32_t tints[] = {0x0000FF, 0x3070C0, 0xFFFFFF, 0x000000, 0x10E020};
  for (int32_t tint : tints) {
    PixelBuffer b(64, 64, 32);
    uint32_t seed = uint32_t(tint) + 7;
    for (size_t i = 0; i < b.RowBytes() * 64; ++i) {
      seed = seed * 1103515245u + 12345u;
      b.Pixels()[i] = uint8_t(seed >> 24);
    }
    PixelBuffer original(64, 64, 32);
    b.CopyTo(&original, false);
    TintPicture(b, tint);
    const Hls t = RgbToHls(tint & 255, (tint >> 8) & 255, (tint >> 16) & 255);
    for (int r = 0; r < 64; ++r)
      for (int x = 0; x < 64; ++x) {
        const uint8_t* in = original.Row(r) + x * 4;
        const uint8_t* out = b.Row(r) + x * 4;
        const Rgb want = HlsToRgb(t.hue, RgbToHls(in[2], in[1], in[0]).luminance, t.saturation);
        ASSERT_EQ(out[0], want.blue) << x << "," << r;
        ASSERT_EQ(out[1], want.green) << x << "," << r;
        ASSERT_EQ(out[2], want.red) << x << "," << r;
        ASSERT_EQ(out[3], in[3]);
      }
  }
}

TEST(AdjustContrastBrightness, GainAndOffsetInSinglePrecision) {
  // Contrast 50 is a gain of 1, and brightness 0 or 100 then shifts a value by 92 down or up.
  // Contrast 100 doubles the distance from 128: 100 gives 72, while 200 would give 272 and stops
  // at 255. Contrast 52 turns 200 into 202.88, cut to 202.
  struct Case {
    int contrast, brightness, in, out;
  } cases[] = {
      {50, 100, 0, 92},   {50, 0, 100, 8},    {50, 0, 92, 0},    {100, 50, 128, 128},
      {100, 50, 100, 72}, {100, 50, 200, 255}, {0, 50, 37, 128}, {52, 50, 200, 202},
  };
  for (const Case& c : cases) {
    PixelBuffer b(1, 1, 32);
    b.Row(0)[0] = uint8_t(c.in);
    b.Row(0)[3] = 33;
    AdjustContrastBrightness(b, c.contrast, c.brightness);
    EXPECT_EQ(b.Row(0)[0], c.out) << c.contrast << "/" << c.brightness << " " << c.in;
    EXPECT_EQ(b.Row(0)[3], 33);
  }
}

TEST(MakeVideoSafe, OneValueOutsideSqueezesThePicture) {
  PixelBuffer b(2, 1, 24);
  std::memcpy(b.Row(0), "\x12\xEA\x80\x12\xEA\x80", 6);  // 18 and 234 are still safe
  MakeVideoSafe(b);
  EXPECT_EQ(b.Row(0)[0], 18);
  EXPECT_EQ(b.Row(0)[1], 234);
  // One sample out of range rescales the others too: 18, still in range, becomes 3096 / 100 = 30,
  // and 255 becomes 234.
  b.Row(0)[5] = 255;
  MakeVideoSafe(b);
  EXPECT_EQ(b.Row(0)[0], (86 * 18 + 1548) / 100);
  EXPECT_EQ(b.Row(0)[5], 234);
  b.Row(0)[0] = 0;
  MakeVideoSafe(b);
  EXPECT_EQ(b.Row(0)[0], 15);
}

}  // namespace
}  // namespace vd
