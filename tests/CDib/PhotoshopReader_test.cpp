#include <gtest/gtest.h>

#include "ReaderTests.h"

namespace vdtest {
namespace {

using vd::PixelBuffer;

// Header, colour-mode data, 4 bytes of resources, an empty layer section, the compression.
Bytes PhotoshopFile(int channels, uint32_t height, uint32_t width, int depth, int mode, int compression,
                    const std::vector<uint8_t>& colourData = {}) {
  Bytes b(true);
  b.Text("8BPS").U16(1).Fill(6, 0).U16(unsigned(channels)).U32(height).U32(width);
  b.U16(unsigned(depth)).U16(unsigned(mode)).U32(uint32_t(colourData.size())).Append(colourData);
  b.U32(4).U32(0xDEADBEEF).U32(0).U16(unsigned(compression));
  return b;
}

TEST(PhotoshopReader, FilesWrittenByTools) {
  ExpectToolFiles(vd::ReadPhotoshop, "fuzz_photoshop", {
      {"im-rgb-raw.psd", vd::kPictureOk, 24, false},
      {"im-rgb-rle.psd", vd::kPictureOk, 24, false},
      {"im-rgba-raw.psd", vd::kPictureOk, 32, true},
      {"im-rgba-rle.psd", vd::kPictureOk, 32, true},
      {"im-indexed.psd", vd::kPictureOk, 24, false},
      {"im-rgb16-raw.psd", vd::kPictureOk, 24, false},  // from the high bytes of the samples
      {"im-rgb16-rle.psd", vd::kPictureOk, 24, false},
      {"im-cmyk.psd", vd::kPictureDamaged},
  });
}

TEST(PhotoshopReader, GreyAndBitmapFiles) {
  PixelBuffer grey(16, 16, 8);
  ASSERT_EQ(ReadPath(vd::ReadPhotoshop, grey, CorpusPath("fuzz_photoshop", "im-grey.psd")), vd::kPictureOk);
  ASSERT_EQ(grey.BitCount(), 24);
  const uint8_t* p = PixelAt(grey, 3, 2);
  EXPECT_EQ(p[0], p[1]);
  EXPECT_EQ(p[1], p[2]);
  EXPECT_LT(PixelAt(grey, 0, 0)[0], PixelAt(grey, 6, 4)[0]);

  // Bitmap mode stores nothing: the picture stays black.
  PixelBuffer bitmap(16, 16, 8);
  ASSERT_EQ(ReadPath(vd::ReadPhotoshop, bitmap, CorpusPath("fuzz_photoshop", "im-bitmap.psd")), vd::kPictureOk);
  EXPECT_EQ(bitmap.Width(), 7);
  for (int i = 0; i < bitmap.Height(); ++i)
    for (size_t x = 0; x < bitmap.RowBytes(); ++x) ASSERT_EQ(bitmap.Row(i)[x], 0);
}

TEST(PhotoshopReader, FifthChannelIsIgnored) {
  // 2 x 1, RGB with alpha and one more channel, run-length encoded: each row one literal run.
  Bytes b = PhotoshopFile(5, 1, 2, 8, 3, 1);
  for (int k = 0; k < 5; ++k) b.U16(3);
  for (int k = 0; k < 5; ++k) b.U8(1).U8(unsigned(10 * k + 1)).U8(unsigned(10 * k + 2));
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadPhotoshop, buffer, b.Data()), vd::kPictureOk);
  ASSERT_EQ(buffer.BitCount(), 32);
  const uint8_t* p = buffer.Row(0);
  // Blue, green, red, alpha of both pixels: channels 2, 1, 0, 3.
  const int want[8] = {21, 11, 1, 31, 22, 12, 2, 32};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], want[i]) << i;
}

TEST(PhotoshopReader, SixteenBitRunLengthRowsHoldTwoBytesPerSample) {
  // 3 x 1 grey, 16 bits: one row of 6 bytes as a literal run of 4 and a repeat of 2 bytes
  // (the sample 0x5050).
  Bytes b = PhotoshopFile(1, 1, 3, 16, 1, 1);
  b.U16(7).U8(3).U8(0x10).U8(0x11).U8(0x30).U8(0x31).U8(0xFF).U8(0x50);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadPhotoshop, buffer, b.Data()), vd::kPictureOk);
  EXPECT_EQ(PixelAt(buffer, 0, 0)[0], 0x10);
  EXPECT_EQ(PixelAt(buffer, 1, 0)[0], 0x30);
  EXPECT_EQ(PixelAt(buffer, 2, 0)[0], 0x50);
}

TEST(PhotoshopReader, IndexedColoursComeFromThePalette) {
  std::vector<uint8_t> palette(768, 0);
  palette[7] = 200;        // red of entry 7
  palette[256 + 7] = 100;  // green
  palette[512 + 7] = 50;   // blue
  Bytes b = PhotoshopFile(1, 1, 1, 8, 2, 0, palette);
  b.U8(7);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadPhotoshop, buffer, b.Data()), vd::kPictureOk);
  EXPECT_EQ(buffer.Row(0)[0], 50);
  EXPECT_EQ(buffer.Row(0)[1], 100);
  EXPECT_EQ(buffer.Row(0)[2], 200);
}

TEST(PhotoshopReader, ShortPixelDataLeavesTheRestBlack) {
  // 2 x 2 RGB raw, but only the first row of the red channel is in the file.
  Bytes b = PhotoshopFile(3, 2, 2, 8, 3, 0);
  b.U8(9).U8(8);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadPhotoshop, buffer, b.Data()), vd::kPictureOk);
  EXPECT_EQ(PixelAt(buffer, 0, 0)[2], 9);
  EXPECT_EQ(PixelAt(buffer, 1, 0)[2], 8);
  EXPECT_EQ(PixelAt(buffer, 0, 1)[2], 0);
  EXPECT_EQ(PixelAt(buffer, 0, 0)[1], 0);
}

TEST(PhotoshopReader, RefusedFiles) {
  struct Case {
    const char* what;
    Bytes file;
    int code;
  } cases[] = {
      {"CMYK mode", PhotoshopFile(4, 2, 2, 8, 4, 0), vd::kPictureDamaged},
      {"wide", PhotoshopFile(3, 2, 9000, 8, 3, 0), vd::kPictureTooLarge},
      {"tall", PhotoshopFile(3, 8193, 2, 8, 3, 0), vd::kPictureTooLarge},
      {"zip compression", PhotoshopFile(3, 2, 2, 8, 3, 2), vd::kPictureUnsupportedCompression},
      {"colour-mode data over its buffer", PhotoshopFile(3, 2, 2, 8, 3, 0, std::vector<uint8_t>(1537, 1)),
       vd::kPictureDamaged},
      {"zero width", PhotoshopFile(3, 2, 0, 8, 3, 0), vd::kPictureNoMemory},
      {"zero height", PhotoshopFile(3, 0, 2, 8, 3, 0), vd::kPictureNoMemory},
      // Floating-point samples: their high bytes are no colour levels.
      {"32-bit samples", PhotoshopFile(3, 2, 2, 32, 3, 0), vd::kPictureUnsupportedCompression},
      {"32-bit run-length samples", PhotoshopFile(3, 2, 2, 32, 3, 1), vd::kPictureUnsupportedCompression},
      {"4-bit samples", PhotoshopFile(3, 2, 2, 4, 3, 0), vd::kPictureTooFewBits},
      {"12-bit samples", PhotoshopFile(3, 2, 2, 12, 3, 0), vd::kPictureDamaged},
      // 65535 channels of 2 rows need a 262140-byte table of row counts.
      {"row count table past the end", PhotoshopFile(65535, 2, 2, 8, 3, 1), vd::kPictureDamaged},
      // No channel holds no picture: read, it was a black one.
      {"no channels", PhotoshopFile(0, 2, 2, 8, 3, 0), vd::kPictureDamaged},
      {"no run-length channels", PhotoshopFile(0, 2, 2, 8, 3, 1), vd::kPictureDamaged},
  };
  for (Case& c : cases) {
    c.file.Fill(64, 0);
    PixelBuffer buffer(16, 16, 8);
    EXPECT_EQ(ReadBytes(vd::ReadPhotoshop, buffer, c.file.Data()), c.code) << c.what;
  }
}

TEST(PhotoshopReader, TruncatedSectionsAreDamaged) {
  Bytes full = PhotoshopFile(3, 1, 1, 8, 3, 0);
  // Cut inside the header, the resources length, the resources, the layer length and the
  // compression.
  for (size_t cut : {size_t(20), size_t(32), size_t(36), size_t(40), size_t(43)}) {
    std::vector<uint8_t> bytes(full.Data().begin(), full.Data().begin() + cut);
    PixelBuffer buffer(16, 16, 8);
    EXPECT_EQ(ReadBytes(vd::ReadPhotoshop, buffer, bytes), vd::kPictureDamaged) << cut;
  }
  // Resources said to be longer than the file.
  Bytes longResources(true);
  longResources.Append(std::vector<uint8_t>(full.Data().begin(), full.Data().begin() + 30)).U32(1000000).U32(0);
  PixelBuffer buffer(16, 16, 8);
  EXPECT_EQ(ReadBytes(vd::ReadPhotoshop, buffer, longResources.Data()), vd::kPictureDamaged);
}

TEST(PhotoshopReader, RunLengthChannelLargerThanItsBufferIsDamaged) {
  // 1 x 1 at 8 bits: a channel buffer of one byte, and a row said to take 100.
  Bytes b = PhotoshopFile(1, 1, 1, 8, 1, 1);
  b.U16(100).Fill(100, 0);
  PixelBuffer buffer(16, 16, 8);
  EXPECT_EQ(ReadBytes(vd::ReadPhotoshop, buffer, b.Data()), vd::kPictureDamaged);
}

TEST(PhotoshopReader, LargestPictureFromATinyFile) {
  // 8192 x 8192, 16 bits, 4 channels, with one byte of pixel data: the rest stays black.
  Bytes b = PhotoshopFile(4, 8192, 8192, 16, 3, 0);
  b.U8(0x77);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadPhotoshop, buffer, b.Data()), vd::kPictureOk);
  EXPECT_EQ(buffer.BitCount(), 32);
  EXPECT_EQ(PixelAt(buffer, 0, 0)[2], 0x77);
  EXPECT_EQ(PixelAt(buffer, 1, 0)[2], 0);
}

}  // namespace
}  // namespace vdtest
