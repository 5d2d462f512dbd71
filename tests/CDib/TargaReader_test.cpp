#include <gtest/gtest.h>

#include <cstring>

#include "ReaderTests.h"

namespace vdtest {
namespace {

using vd::PixelBuffer;

Bytes TargaHeader(int type, int width, int height, int depth, int descriptor = 0, int idLength = 0,
                  int mapLength = 0, int mapEntryBits = 0) {
  Bytes b;
  b.U8(unsigned(idLength)).U8(mapLength ? 1 : 0).U8(unsigned(type)).U16(0).U16(unsigned(mapLength));
  b.U8(unsigned(mapEntryBits)).U16(0).U16(0).U16(unsigned(width)).U16(unsigned(height));
  b.U8(unsigned(depth)).U8(unsigned(descriptor));
  return b;
}

TEST(TargaReader, FilesWrittenByTools) {
  ExpectToolFiles(vd::ReadTarga, "fuzz_targa", {
      {"im-24.tga", vd::kPictureOk, 24, false},  // top-left origin
      {"im-32.tga", vd::kPictureOk, 32, true},
      {"pil-32.tga", vd::kPictureOk, 32, true},
      {"pil-32-topleft.tga", vd::kPictureOk, 32, true},  // first file row is the top row
      {"pil-24-id.tga", vd::kPictureOk, 24, false},      // identification field skipped
      {"im-rle24.tga", vd::kPictureUnsupportedCompression},
      {"pil-rle24.tga", vd::kPictureUnsupportedCompression},
      // A JPEG taken for a Targa: its byte 16, the pixel depth, is 0.
      {"cjpeg-foreign.jpg", vd::kPictureDamaged},
  });
}

TEST(TargaReader, EightBitFilesShowTheirBytesAsGrey) {
  // Greyscale and colour-mapped files alike: the map is skipped, the grey ramp of Create stays.
  for (const char* name : {"im-grey8.tga", "im-map8.tga"}) {
    std::vector<uint8_t> file = FileBytes(CorpusPath("fuzz_targa", name));
    PixelBuffer buffer(16, 16, 8);
    ASSERT_EQ(ReadPath(vd::ReadTarga, buffer, CorpusPath("fuzz_targa", name)), vd::kPictureOk) << name;
    ASSERT_EQ(buffer.BitCount(), 8);
    const size_t pixelsAt = file.size() - 35;  // 7 x 5 one-byte pixels end the file
    const bool topLeft = file[17] & 0x20;
    for (int r = 0; r < 5; ++r) {
      const int row = topLeft ? 4 - r : r;
      EXPECT_EQ(std::memcmp(buffer.Row(row), &file[pixelsAt + 7 * size_t(r)], 7), 0) << name << " file row " << r;
    }
    EXPECT_EQ(buffer.ColorTable()[4 * 77], 77) << name;
  }
}

TEST(TargaReader, FiveBitChannelsKeepTheirWords) {
  // 15-bit files are read as the 16-bit 5-5-5 words they are stored in.
  for (const char* name : {"py-16.tga", "py-15.tga"}) {
    PixelBuffer buffer(16, 16, 8);
    ASSERT_EQ(ReadPath(vd::ReadTarga, buffer, CorpusPath("fuzz_targa", name)), vd::kPictureOk) << name;
    ASSERT_EQ(buffer.BitCount(), 16) << name;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        const uint8_t* p = PixelAt(buffer, x, y);
        unsigned word = unsigned(p[0] | (p[1] << 8));
        Rgba want = Pattern(x, y);
        EXPECT_EQ(word, unsigned(((want.red >> 3) << 10) | ((want.green >> 3) << 5) | (want.blue >> 3)))
            << name << " (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(TargaReader, RefusedHeaders) {
  struct Case {
    int type, width, height, depth, code;
  } cases[] = {
      {2, 10, 10, 4, vd::kPictureDamaged},    {2, 10, 10, 33, vd::kPictureDamaged},
      {2, 0, 10, 24, vd::kPictureDamaged},    {2, 10, 0, 24, vd::kPictureDamaged},
      {10, 10, 10, 24, vd::kPictureUnsupportedCompression}, {9, 10, 10, 8, vd::kPictureUnsupportedCompression},
      {2, 9000, 10, 24, vd::kPictureTooLarge}, {2, 10, 8193, 24, vd::kPictureTooLarge},
      // Depths without a buffer layout are refused as damaged, not as a lack of memory.
      {2, 10, 10, 12, vd::kPictureDamaged},   {2, 10, 10, 31, vd::kPictureDamaged},
  };
  for (const Case& c : cases) {
    PixelBuffer buffer(16, 16, 8);
    EXPECT_EQ(ReadBytes(vd::ReadTarga, buffer, TargaHeader(c.type, c.width, c.height, c.depth).Data()), c.code)
        << "type " << c.type << " " << c.width << "x" << c.height << "x" << c.depth;
  }
}

TEST(TargaReader, RowsMissingFromAShortFileAreCleared) {
  // The buffer already has the picture's size and holds an old picture: Create keeps it, and
  // every row is cleared before its read, so the rows the file lacks are black.
  PixelBuffer buffer(2, 3, 24);
  for (int i = 0; i < 3; ++i) std::memset(buffer.Row(i), 0xAB, buffer.RowBytes());
  Bytes b = TargaHeader(2, 2, 3, 24);
  b.Fill(6, 1).Fill(2, 2);  // one full row and a third of the next
  ASSERT_EQ(ReadBytes(vd::ReadTarga, buffer, b.Data()), vd::kPictureOk);
  const uint8_t* row0 = buffer.Row(0);
  const uint8_t* row1 = buffer.Row(1);
  const uint8_t* row2 = buffer.Row(2);
  EXPECT_EQ(row0[5], 1);
  EXPECT_EQ(row1[1], 2);
  EXPECT_EQ(row1[2], 0);
  EXPECT_EQ(row2[0], 0);
  EXPECT_EQ(row2[5], 0);
}

TEST(TargaReader, ColourMapAndIdentificationAreSkipped) {
  // 5-byte identification, a map of 3 entries of 15 bits (two bytes each), then one pixel.
  Bytes b = TargaHeader(1, 1, 1, 8, 0, 5, 3, 15);
  b.Fill(5, 0xEE).Fill(6, 0xDD).U8(42);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadTarga, buffer, b.Data()), vd::kPictureOk);
  EXPECT_EQ(buffer.Row(0)[0], 42);
  // A map said to be longer than the file.
  Bytes longMap = TargaHeader(1, 1, 1, 8, 0, 0, 60000, 32);
  longMap.U8(1);
  EXPECT_EQ(ReadBytes(vd::ReadTarga, buffer, longMap.Data()), vd::kPictureDamaged);
}

TEST(TargaReader, TruncatedHeaderIsDamaged) {
  Bytes b = TargaHeader(2, 2, 2, 24);
  std::vector<uint8_t> cut(b.Data().begin(), b.Data().begin() + 17);
  PixelBuffer buffer(16, 16, 8);
  EXPECT_EQ(ReadBytes(vd::ReadTarga, buffer, cut), vd::kPictureDamaged);
}

}  // namespace
}  // namespace vdtest
