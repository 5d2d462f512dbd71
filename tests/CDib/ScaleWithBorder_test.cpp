/*
 * Checks ScaleWithBorder on tiny pixel buffers whose results can be worked out by hand. The tests
 * fill a source, have it drawn into a target whose size and depth were set beforehand, then read
 * the target's bytes back. Those two properties, together with the border width, decide whether a
 * call converts, scales, frames or simply copies.
 */
#include "Common/CDib/ScaleWithBorder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vd {
namespace {

// x counts pixels but count counts bytes, so depths must be whole bytes. Widening to int lets the
// result compare with plain number lists and print as numbers on failure.
std::vector<int> Bytes(const PixelBuffer& b, int row, int x, int count) {
  const uint8_t* p = b.Row(row) + x * (b.BitCount() / 8);
  return std::vector<int>(p, p + count);
}

// Every source depth decodes into blue, green, red and alpha the same way into any target.
TEST(ScaleWithBorder, DecodesEverySourceDepth) {
  PixelBuffer grey(1, 1, 8), word(1, 1, 16), three(1, 1, 24), four(1, 1, 32);
  grey.Row(0)[0] = 5;
  std::memcpy(grey.ColorTable() + 5 * 4, "\x01\x02\x03\x00", 4);
  // Neighbouring bits are not masked off: 0x1234 ÷ 4 is 0x48D, so green comes out as 0x8D.
  word.Row(0)[0] = 0x34;  // 0x1234: its bits read as (w × 8, w ÷ 4, w ÷ 128) mod 256
  word.Row(0)[1] = 0x12;
  std::memcpy(three.Row(0), "\x0A\x0B\x0C", 3);
  std::memcpy(four.Row(0), "\x0A\x0B\x0C\xC8", 4);
  struct Case {
    const PixelBuffer* source;
    std::vector<int> want;
  } cases[] = {
      {&grey, {1, 2, 3, 0}},
      {&word, {0xA0, 0x8D, 0x24, 0}},
      {&three, {0x0A, 0x0B, 0x0C, 0}},
      {&four, {0x0A, 0x0B, 0x0C, 0xC8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source->BitCount());
    PixelBuffer target(1, 1, 32);
    if (c.source == &four) target.Create(2, 1, 32);  // same depth: force the scaling path
    ASSERT_TRUE(ScaleWithBorder(*c.source, &target, 0, 0));
    EXPECT_EQ(Bytes(target, 0, 0, 4), c.want);
  }
}

TEST(ScaleWithBorder, StoresSixteenBitTargetsAsFiveBitsEach) {
  PixelBuffer source(1, 1, 24), target(1, 1, 16);
  std::memcpy(source.Row(0), "\xF8\x80\x08", 3);
  ASSERT_TRUE(ScaleWithBorder(source, &target, 0, 0));
  // Each channel drops its low three bits: blue 0xF8 gives 31, green 0x80 gives 16, red 0x08 gives
  // 1. The word is stored low byte first.
  EXPECT_EQ(target.Row(0)[0] | (target.Row(0)[1] << 8), 31 + 16 * 32 + 1 * 1024);
}

TEST(ScaleWithBorder, NearestPixelRowsAndColumns) {
  PixelBuffer source(3, 3, 24);
  for (int row = 0; row < 3; ++row)
    for (int x = 0; x < 3; ++x) source.Row(row)[x * 3] = uint8_t(10 * (row * 3 + x) + 10);
  // Columns 3 → 2 (scale 1.5: columns 0 and 1); rows 3 → 5 (scale 0.6: rows 0 0 1 1 2).
  PixelBuffer target(2, 5, 24);
  ASSERT_TRUE(ScaleWithBorder(source, &target, 0, 0));
  const int wantRow[5] = {0, 0, 1, 1, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(target.Row(i)[0], 10 * (wantRow[i] * 3) + 10) << i;
    EXPECT_EQ(target.Row(i)[3], 10 * (wantRow[i] * 3 + 1) + 10) << i;
  }
}

TEST(ScaleWithBorder, BorderInMatteColourWithClearAlpha) {
  PixelBuffer source(2, 2, 32);
  std::memset(source.Pixels(), 0x77, source.RowBytes() * 2);
  PixelBuffer target(6, 6, 32);
  // A border of 2 on each side leaves 6 - 4 = 2 pixels, so the source lands unscaled. The matte's
  // high byte is blue: 0x332211 is stored as 33 22 11.
  ASSERT_TRUE(ScaleWithBorder(source, &target, 0x332211, 2));
  for (int i = 0; i < 6; ++i)
    for (int x = 0; x < 6; ++x) {
      bool inside = i >= 2 && i < 4 && x >= 2 && x < 4;
      std::vector<int> want = inside ? std::vector<int>{0x77, 0x77, 0x77, 0x77} : std::vector<int>{0x33, 0x22, 0x11, 0};
      EXPECT_EQ(Bytes(target, i, x, 4), want) << x << "," << i;
    }
  // A border that leaves no inside fills everything with the matte.
  PixelBuffer small(3, 3, 24);
  // Here the inside would be 3 - 4 = -1 pixels wide, which still counts as success.
  ASSERT_TRUE(ScaleWithBorder(source, &small, 0x010203, 2));
  EXPECT_EQ(Bytes(small, 1, 1, 3), (std::vector<int>{1, 2, 3}));
}

TEST(ScaleWithBorder, RefusesMissingBuffers) {
  PixelBuffer source(2, 2, 24), empty(0, 0, 24), target(2, 2, 24);
  EXPECT_FALSE(ScaleWithBorder(source, nullptr, 0, 0));
  EXPECT_FALSE(ScaleWithBorder(empty, &target, 0, 0));
  EXPECT_FALSE(ScaleWithBorder(source, &empty, 0, 0));
  // Same size and depth without border is a straight copy.
  std::memset(source.Pixels(), 0x5A, source.RowBytes() * 2);
  ASSERT_TRUE(ScaleWithBorder(source, &target, 0, 0));
  EXPECT_EQ(std::memcmp(source.Pixels(), target.Pixels(), source.RowBytes() * 2), 0);
}

}  // namespace
}  // namespace vd
