#include <gtest/gtest.h>

#include "ReaderTests.h"

namespace vdtest {
namespace {

using vd::PixelBuffer;

// A BMP with a 40-byte information header; pixels (bottom-up, aligned rows) follow at once.
Bytes BmpHeader(int32_t width, int32_t height, int bits, uint32_t compression, size_t tableBytes,
                size_t pixelBytes) {
  // A file header of 14 bytes and an information header of 40, then the colour table, then the
  // pixels.
  const uint32_t offset = uint32_t(54 + tableBytes);
  Bytes b;
  b.Text("BM").U32(uint32_t(offset + pixelBytes)).U32(0).U32(offset);
  b.U32(40).U32(uint32_t(width)).U32(uint32_t(height)).U16(1).U16(unsigned(bits)).U32(compression);
  b.U32(0).U32(2835).U32(2835).U32(0).U32(0);
  return b;
}

TEST(BmpReader, FilesWrittenByTools) {
  ExpectToolFiles(vd::ReadBmp, "fuzz_bmp", {
      {"im-bmp3-24.bmp", vd::kPictureOk, 24, false},   {"pil-24.bmp", vd::kPictureOk, 24, false},
      {"pil-32.bmp", vd::kPictureOk, 32, true},        {"im-bmp3-8.bmp", vd::kPictureOk, 8, false},
      {"im-v5-8.bmp", vd::kPictureOk, 8, false},       {"im-rle8.bmp", vd::kPictureUnsupportedCompression},
      {"im-bitfields-32.bmp", vd::kPictureUnsupportedCompression}, {"im-1bit.bmp", vd::kPictureTooFewBits},
      {"im-bitfields-16.bmp", vd::kPictureUnsupportedCompression},
      {"im-os2-24.bmp", vd::kPictureUnsupportedCompression}, {"im-os2-8.bmp", vd::kPictureUnsupportedCompression},
      // A top-down file (negative height) reads upright.
      {"pil-topdown.bmp", vd::kPictureOk, 24, false},
  });
}

TEST(BmpReader, RowAlignmentBytesComeFromTheFile) {
  // 3 x 2 at 24 bits: 9 pixel bytes and 3 alignment bytes per row.
  Bytes b = BmpHeader(3, 2, 24, 0, 0, 24);
  // Row 0 gets 100 to 111 and row 1 gets 112 to 123, so alignment bytes that were skipped or
  // cleared would show.
  for (int i = 0; i < 24; ++i) b.U8(unsigned(100 + i));
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadBmp, buffer, b.Data()), vd::kPictureOk);
  ASSERT_EQ(buffer.RowBytes(), 12u);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 12; ++i) EXPECT_EQ(buffer.Row(row)[i], 100 + 12 * row + i);
}

TEST(BmpReader, DeclaredFileSizeBoundsTheRead) {
  // 1 x 2 at 24 bits, two rows of pixel data in the file; the header's file size decides how
  // much of it is read, and 0 means all of it.
  struct Case {
    uint32_t fileSize;
    uint8_t secondRow;
  } const cases[] = {
      {54 + 4, 0},  // one row declared: the second stays as created
      {0, 4},       // read to the end of the file
  };
  for (const Case& c : cases) {
    Bytes b = BmpHeader(1, 2, 24, 0, 0, 8);
    b.PutU32(2, c.fileSize);
    b.U32(0x030201).U32(0x060504);
    PixelBuffer buffer(16, 16, 8);
    ASSERT_EQ(ReadBytes(vd::ReadBmp, buffer, b.Data()), vd::kPictureOk) << c.fileSize;
    EXPECT_EQ(buffer.Row(0)[0], 1) << c.fileSize;
    EXPECT_EQ(buffer.Row(1)[0], c.secondRow) << c.fileSize;
  }
}

TEST(BmpReader, TopDownFileReadsUpright) {
  // 1 x 3 at 24 bits, rows given top first: the first file row is the buffer's top row.
  Bytes down = BmpHeader(1, -3, 24, 0, 0, 12);
  down.U32(0x030201).U32(0x060504).U32(0x090807);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadBmp, buffer, down.Data()), vd::kPictureOk);
  ASSERT_EQ(buffer.Height(), 3);
  EXPECT_EQ(buffer.Row(2)[0], 1);
  EXPECT_EQ(buffer.Row(1)[0], 4);
  EXPECT_EQ(buffer.Row(0)[0], 7);
}

TEST(BmpReader, RefusedHeaders) {
  struct Case {
    int32_t width, height;
    int bits;
    uint32_t compression;
    int code;
  } cases[] = {
      {9000, 10, 24, 0, vd::kPictureTooLarge},   {10, 8193, 24, 0, vd::kPictureTooLarge},
      {10, 10, 4, 0, vd::kPictureTooFewBits},    {10, 10, 24, 1, vd::kPictureUnsupportedCompression},
      {10, 10, 48, 0, vd::kPictureDamaged},       {10, 10, 12, 0, vd::kPictureDamaged},
      {0, 10, 24, 0, vd::kPictureNoMemory},
      // Top-down files: too tall, and the most negative height, which is no picture size at all.
      {1, -8193, 24, 0, vd::kPictureTooLarge},   {1, INT32_MIN, 24, 0, vd::kPictureTooLarge},
  };
  for (const Case& c : cases) {
    Bytes b = BmpHeader(c.width, c.height, c.bits, c.compression, 0, 4);
    b.U32(0);
    PixelBuffer buffer(16, 16, 8);
    EXPECT_EQ(ReadBytes(vd::ReadBmp, buffer, b.Data()), c.code) << c.width << "x" << c.height << "x" << c.bits;
  }
}

TEST(BmpReader, OsTwoHeaderIsRefusedWhateverItsColours) {
  // A 12-byte header: 16-bit width and height, planes, bits, then the palette or the pixels.
  // Black first colours once read as a zero compression and a width of 2 + 1 * 65536.
  for (uint16_t bits : {8, 24}) {
    Bytes b;
    b.Text("BM").U32(26 + 12 + 768).U32(0).U32(26 + 768);
    b.U32(12).U16(2).U16(1).U16(1).U16(bits);
    b.Fill(768 + 12, 0);
    PixelBuffer buffer(16, 16, 8);
    EXPECT_EQ(ReadBytes(vd::ReadBmp, buffer, b.Data()), vd::kPictureUnsupportedCompression) << bits;
  }
}

TEST(BmpReader, DamagedFiles) {
  PixelBuffer buffer(16, 16, 8);
  // Shorter than its two headers.
  Bytes shortHeader = BmpHeader(2, 2, 24, 0, 0, 0);
  // 30 bytes end just after the bit count, before the compression field.
  std::vector<uint8_t> cut(shortHeader.Data().begin(), shortHeader.Data().begin() + 30);
  EXPECT_EQ(ReadBytes(vd::ReadBmp, buffer, cut), vd::kPictureDamaged);
  // Pixel data said to start past the end of the file.
  Bytes farPixels = BmpHeader(2, 2, 24, 0, 0, 16);
  // Byte 10 holds the offset of the pixels; the whole file has only 70 bytes.
  farPixels.PutU32(10, 100000);
  farPixels.Fill(16, 7);
  EXPECT_EQ(ReadBytes(vd::ReadBmp, buffer, farPixels.Data()), vd::kPictureDamaged);
}

TEST(BmpReader, LargestPictureFromATinyFileReadsWhatIsThere) {
  Bytes b = BmpHeader(8192, 8192, 8, 0, 1024, 0);
  for (int i = 0; i < 256; ++i) b.U32(0x00FF0000);  // every entry red
  // With no pixel bytes declared the size field would be 1078, which ends before the two pixels
  // added below. The huge value leaves the real end of the data as the limit.
  b.PutU32(2, 0x7FFFFFFF);
  b.U8(5).U8(6);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadBmp, buffer, b.Data()), vd::kPictureOk);
  EXPECT_EQ(buffer.Width(), 8192);
  EXPECT_EQ(buffer.Row(0)[0], 5);
  EXPECT_EQ(buffer.Row(0)[1], 6);
  EXPECT_EQ(buffer.Row(0)[2], 0);
  // Entries take 4 bytes in the order blue, green, red, unused, so this is the red of entry 9.
  EXPECT_EQ(buffer.ColorTable()[4 * 9 + 2], 255);
}

}  // namespace
}  // namespace vdtest
