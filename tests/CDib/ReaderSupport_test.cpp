/*
 * Checks byte-level helpers for decoding pictures: integers in either byte order, PackBits
 * expansion, and in-place row flipping and red-blue swapping. The PackBits cases go through
 * Unpack, which also verifies that nothing is written past the length the decoder reports.
 */
#include "Common/CDib/ReaderSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace vd {
namespace {

TEST(ReaderSupport, ReadIntegerBothByteOrders) {
  const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A};
  struct Case {
    // A length of 5 still uses just the first four bytes, and a length of 0 gives 0.
    size_t length;
    bool big;
    uint32_t value;
  } cases[] = {
      {1, false, 0x12},       {1, true, 0x12},       {2, false, 0x3412},     {2, true, 0x1234},
      {3, false, 0x563412},   {3, true, 0x123456},   {4, false, 0x78563412}, {4, true, 0x12345678},
      {5, true, 0x12345678},  {0, false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadInteger(bytes, c.length, c.big), c.value) << c.length << c.big;
}

std::vector<uint8_t> Unpack(const std::vector<uint8_t>& in, size_t limit) {
  // Eight spare bytes past the limit catch an overrun without leaving the vector.
  std::vector<uint8_t> out(limit + 8, 0xEE);
  size_t n = UnpackBits(out.data(), in.data(), in.size(), limit);
  EXPECT_LE(n, limit);
  for (size_t i = n; i < out.size(); ++i) EXPECT_EQ(out[i], 0xEE) << "written past the end at " << i;
  out.resize(n);
  return out;
}

TEST(ReaderSupport, UnpackBits) {
  using V = std::vector<uint8_t>;
  // The control byte is signed: n from 0 up copies n + 1 literals, and a negative n repeats the
  // next byte 1 - n times. 0xFE is -2, so 9 comes three times; 0x81 is -127, so 128 copies are cut
  // to 5.
  struct Case {
    const char* what;
    V in;
    size_t limit;
    V out;
  } cases[] = {
      {"literal and repeat", {2, 1, 2, 3, 0xFE, 9}, 10, {1, 2, 3, 9, 9, 9}},
      {"-128 is skipped", {0x80, 0, 7}, 10, {7}},
      {"repeat cut at the limit", {0x81, 4}, 5, {4, 4, 4, 4, 4}},
      {"literal cut at the limit", {4, 1, 2, 3, 4, 5}, 3, {1, 2, 3}},
      {"literal cut by the input", {4, 1, 2}, 10, {1, 2}},
      {"repeat without its byte", {1, 5, 6, 0xFF}, 10, {5, 6}},
      {"stops at the limit", {0, 1, 0, 2, 0, 3}, 2, {1, 2}},
      {"empty input", {}, 4, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unpack(c.in, c.limit), c.out) << c.what;
}

TEST(ReaderSupport, FlipRowsOddHeight) {
  PixelBuffer buffer(1, 3, 24);
  for (int i = 0; i < 3; ++i) buffer.Row(i)[0] = uint8_t(i + 1);
  FlipRows(buffer);
  EXPECT_EQ(buffer.Row(0)[0], 3);
  EXPECT_EQ(buffer.Row(1)[0], 2);
  EXPECT_EQ(buffer.Row(2)[0], 1);
}

TEST(ReaderSupport, SwapRedBlueByDepth) {
  for (int bits : {8, 16, 24, 32}) {
    PixelBuffer buffer(2, 1, bits);
    uint8_t* p = buffer.Row(0);
    for (int i = 0; i < 8; ++i) p[i] = uint8_t(i + 1);
    SwapRedBlue(buffer);
    std::vector<uint8_t> want = {1, 2, 3, 4, 5, 6, 7, 8};
    // Two 24-bit pixels take six bytes; the last two are row padding and keep their values.
    if (bits == 24) want = {3, 2, 1, 6, 5, 4, 7, 8};
    if (bits == 32) want = {3, 2, 1, 4, 7, 6, 5, 8};
    EXPECT_EQ(std::vector<uint8_t>(p, p + 8), want) << bits;
  }
}

}  // namespace
}  // namespace vd
