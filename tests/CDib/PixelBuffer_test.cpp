/*
 * Pins down how a PixelBuffer lays out its memory and when its contents survive. Rows are padded
 * to a multiple of four bytes, row 0 is the bottom one, and new pixels start at zero. Create may
 * be called again on a live buffer: the same geometry keeps the pixels, a different one starts
 * afresh, and a refused size leaves the old picture as it was. A buffer that never got a valid
 * size has no header, and its row and copy calls change nothing.
 */
#include "Common/CDib/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Common/CrossPlatform/ByteCursor.h"

namespace vd {
namespace {

// Takes the whole row, padding included, so comparisons cover the padding bytes as well.
std::string RowText(const PixelBuffer& b, int i) {
  return std::string(reinterpret_cast<const char*>(b.Row(i)), b.RowBytes());
}

TEST(PixelBuffer, HeaderRowBytesAndGreyRamp) {
  PixelBuffer b(3, 2, 8);
  EXPECT_EQ(b.RowBytes(), 4u);
  const uint8_t* h = b.HeaderBlock();
  EXPECT_EQ(LoadLE32(h + 0), 40u);
  EXPECT_EQ(int32_t(LoadLE32(h + 4)), 3);
  EXPECT_EQ(int32_t(LoadLE32(h + 8)), 2);  // positive: bottom-up
  EXPECT_EQ(LoadLE16(h + 12), 1);
  EXPECT_EQ(LoadLE16(h + 14), 8);
  EXPECT_EQ(LoadLE32(h + 16), 0u);
  EXPECT_EQ(LoadLE32(h + 20), 0u);
  EXPECT_EQ(LoadLE32(h + 24), 1600u);
  EXPECT_EQ(LoadLE32(h + 28), 1600u);
  EXPECT_EQ(LoadLE32(h + 32), 0u);
  EXPECT_EQ(LoadLE32(h + 36), 0u);
  for (int i : {0, 200, 255}) {
    const uint8_t* e = b.ColorTable() + 4 * i;
    EXPECT_EQ((std::vector<int>{e[0], e[1], e[2], e[3]}), (std::vector<int>{i, i, i, 0})) << i;
  }
  EXPECT_EQ(RowText(b, 0) + RowText(b, 1), std::string(8, '\0'));

  // Five 16-bit pixels need 10 bytes and are padded to 12; 4097 single bytes become 4100. Only
  // 8-bit buffers have a colour table.
  struct Case {
    int width, bits;
    size_t rowBytes;
  } cases[] = {{1, 24, 4}, {3, 24, 12}, {5, 16, 12}, {7, 32, 28}, {4097, 8, 4100}};
  for (const Case& c : cases) {
    PixelBuffer p(c.width, 1, c.bits);
    EXPECT_EQ(p.RowBytes(), c.rowBytes) << c.width << " x " << c.bits;
    EXPECT_EQ(p.ColorTable() != nullptr, c.bits == 8);
  }
}

TEST(PixelBuffer, SameGeometryKeepsPixelsAndRejectedSizesChangeNothing) {
  PixelBuffer b(4, 3, 24);
  std::memset(b.Row(1), 0x5A, b.RowBytes());
  const uint8_t* pixels = b.Pixels();
  EXPECT_TRUE(b.Create(4, 3, 24));
  EXPECT_EQ(b.Pixels(), pixels);
  EXPECT_EQ(RowText(b, 1), std::string(12, '\x5A'));

  // A side below 1 or above 8192 is refused. The old picture must outlive the refusal, so row 1 is
  // compared again after each attempt.
  for (auto [w, h] : {std::pair{8193, 100}, {0, 100}, {100, 0}, {100, 8193}, {-1, 5}}) {
    EXPECT_FALSE(b.Create(w, h, 24)) << w << " x " << h;
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.Height(), 3);
    EXPECT_EQ(RowText(b, 1), std::string(12, '\x5A'));
  }
  EXPECT_TRUE(b.Create(8192, 1, 8));
  EXPECT_EQ(b.Width(), 8192);
  EXPECT_EQ(RowText(b, 0), std::string(8192, '\0'));  // re-created: zeroed again
}

TEST(PixelBuffer, NeverCreatedBufferIsEmpty) {
  PixelBuffer b(0, 0, 24);
  EXPECT_FALSE(b.HasHeader());
  EXPECT_EQ(b.Width(), 0);
  EXPECT_EQ(b.Height(), 0);
  EXPECT_EQ(b.Row(0), nullptr);
  uint8_t row[4] = {1, 2, 3, 4};
  b.PutRow(0, row);  // nothing happens
  b.GetRow(0, row, sizeof row);
  EXPECT_EQ(row[0], 1);
  PixelBuffer target(2, 2, 24);
  EXPECT_FALSE(b.CopyTo(&target, true));
  EXPECT_EQ(target.Width(), 2);
}

TEST(PixelBuffer, RowsCopiesAndResizingCopy) {
  PixelBuffer b(5, 3, 32);
  for (int i = 0; i < 3; ++i) std::memset(b.Row(i), 10 * (i + 1), b.RowBytes());
  uint8_t part[6];
  b.GetRow(2, part, sizeof part);  // at most maxBytes
  EXPECT_EQ(std::string(reinterpret_cast<char*>(part), 6), std::string(6, char(30)));

  std::string row(b.RowBytes(), '\x77');
  b.PutRow(1, reinterpret_cast<const uint8_t*>(row.data()));
  EXPECT_EQ(RowText(b, 1), row);

  // Starts with another size and depth, so the copy must change the target's geometry as well as
  // its pixels.
  PixelBuffer other(9, 9, 8);
  EXPECT_FALSE(b.CopyTo(nullptr, true));
  ASSERT_TRUE(b.CopyTo(&other, true));
  EXPECT_EQ(other.Width(), 5);
  EXPECT_EQ(other.Height(), 3);
  EXPECT_EQ(other.BitCount(), 32);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RowText(other, i), RowText(b, i)) << i;
}

}  // namespace
}  // namespace vd
