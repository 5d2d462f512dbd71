#include "Common/CrossPlatform/Resources.h"

#include <gtest/gtest.h>

namespace {

// A pixel of a 1-bit resource bitmap, y counted from the top as on screen.
bool IsWhite(const vd::ResourceBitmap& b, int x, int y) {
  int row = b.height - 1 - y;
  return (b.bits[size_t(row) * b.stride + x / 8] >> (7 - x % 8)) & 1;
}

TEST(ResourceBitmap, PlaceholderIsTheMonochromeSign) {
  vd::ResourceBitmap b;
  ASSERT_TRUE(vd::LoadBitmapResource(133, b));
  EXPECT_EQ(b.width, 160);
  EXPECT_EQ(b.height, 120);
  EXPECT_EQ(b.bitsPerPixel, 1);
  EXPECT_EQ(b.stride, 20);
  ASSERT_EQ(b.bits.size(), 2400u);
  // White ground, a black ring of radius 46 to 55 round the middle, the bar through the
  // upper left of it, and the letters' strokes (the stems of P and I) inside.
  EXPECT_TRUE(IsWhite(b, 0, 0));
  EXPECT_TRUE(IsWhite(b, 159, 119));
  EXPECT_TRUE(IsWhite(b, 80, 2));
  EXPECT_FALSE(IsWhite(b, 80, 60 - 50));
  EXPECT_FALSE(IsWhite(b, 80 + 50, 60));
  EXPECT_FALSE(IsWhite(b, 80 - 25, 60 - 25));
  EXPECT_FALSE(IsWhite(b, 45, 60));
  EXPECT_FALSE(IsWhite(b, 73, 60));
  EXPECT_TRUE(IsWhite(b, 60, 60));
  int black = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) black += !IsWhite(b, x, y);
  EXPECT_GT(black, 2500);
  EXPECT_LT(black, 7000);
}

TEST(ResourceBitmap, UnknownIdIsRefused) {
  vd::ResourceBitmap b;
  EXPECT_FALSE(vd::LoadBitmapResource(9999, b));
  EXPECT_FALSE(vd::LoadBitmapResource(0, b));
}

}  // namespace
