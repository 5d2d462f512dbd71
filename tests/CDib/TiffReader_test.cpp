#include <gtest/gtest.h>

#include "ReaderTests.h"

namespace vdtest {
namespace {

using vd::PixelBuffer;

struct Entry {
  unsigned tag, type;
  uint32_t count, value;
};

// Header, then the directory at offset 8, then whatever follows (offset 10 + 12 × entries + 4).
Bytes TiffFile(bool big, const std::vector<Entry>& entries) {
  Bytes b(big);
  b.Text(big ? "MM" : "II").U16(42).U32(8).U16(unsigned(entries.size()));
  for (const Entry& e : entries) {
    b.U16(e.tag).U16(e.type).U32(e.count);
    if (e.type == 3) b.U16(e.value).U16(0);
    else b.U32(e.value);
  }
  b.U32(0);
  return b;
}
size_t DataAt(size_t entries) { return 10 + 12 * entries + 4; }

TEST(TiffReader, FilesWrittenByTools) {
  struct Case {
    const char* name;
    int code;
    int bits, width, height;
    bool alpha;
  } cases[] = {
      {"im-le-rgb.tif", vd::kPictureOk, 24, 7, 5, false},
      {"im-be-rgb.tif", vd::kPictureOk, 24, 7, 5, false},
      {"im-rgba.tif", vd::kPictureOk, 32, 7, 5, true},
      {"pil-rgb.tif", vd::kPictureOk, 24, 7, 5, false},
      {"tiffcp-le-strips2.tif", vd::kPictureOk, 24, 7, 5, false},      // strips of 2 + 2 + 1 rows
      {"tiffcp-be-3strips.tif", vd::kPictureOk, 24, 7, 40, false},     // 16 + 16 + 8 rows
      {"tiffcp-far-directory.tif", vd::kPictureOk, 24, 40, 40, false},  // directory after 4 KB
      {"im-lzw.tif", vd::kPictureUnsupportedCompression},  // compression tag after the sizes
  };
  for (const Case& c : cases) {
    PixelBuffer buffer(16, 16, 8);
    ASSERT_EQ(ReadPath(vd::ReadTiff, buffer, CorpusPath("fuzz_tiff", c.name)), c.code) << c.name;
    if (c.code != vd::kPictureOk) continue;
    EXPECT_EQ(buffer.BitCount(), c.bits) << c.name;
    ExpectPattern(buffer, c.width, c.height, c.alpha, c.name);
  }
}

TEST(TiffReader, GreyAndCroppedFiles) {
  PixelBuffer grey(16, 16, 8);
  ASSERT_EQ(ReadPath(vd::ReadTiff, grey, CorpusPath("fuzz_tiff", "im-grey.tif")), vd::kPictureOk);
  EXPECT_EQ(grey.BitCount(), 8);
  // Grey levels rise with both red and green of the pattern: the top-left is the darkest.
  EXPECT_LT(PixelAt(grey, 0, 0)[0], PixelAt(grey, 6, 4)[0]);

  PixelBuffer cropped(16, 16, 8);
  ASSERT_EQ(ReadPath(vd::ReadTiff, cropped, CorpusPath("fuzz_tiff", "tiffcrop-4x3.tif")), vd::kPictureOk);
  EXPECT_EQ(cropped.Width(), 4);
  EXPECT_EQ(cropped.Height(), 3);
  // The crop is a piece of the pattern: each pixel's right neighbour has 40 more red.
  EXPECT_EQ(ColourAt(cropped, 1, 0).red - ColourAt(cropped, 0, 0).red, 40);
  EXPECT_EQ(ColourAt(cropped, 0, 1).green - ColourAt(cropped, 0, 0).green, 50);
}

TEST(TiffReader, SchemesOtherThanEightBitChunkyStripsAreRefused) {
  // 16-bit samples (from ImageMagick, the value list stored elsewhere in the file) would
  // otherwise load as a garbled picture.
  PixelBuffer buffer(16, 16, 8);
  EXPECT_EQ(ReadPath(vd::ReadTiff, buffer, CorpusPath("fuzz_tiff", "im-16bit.tif")),
            vd::kPictureUnsupportedCompression);
  struct Case {
    std::vector<Entry> entries;
    int code;
  } cases[] = {
      {{{256, 3, 1, 2}, {257, 3, 1, 2}, {258, 3, 1, 16}, {277, 3, 1, 1}, {273, 4, 1, 100}}, vd::kPictureUnsupportedCompression},
      {{{256, 3, 1, 2}, {257, 3, 1, 2}, {258, 3, 1, 8}, {277, 3, 1, 1}, {273, 4, 1, 100}}, vd::kPictureOk},
      {{{256, 3, 1, 2}, {257, 3, 1, 2}, {258, 3, 3, 9000}, {277, 3, 1, 3}, {273, 4, 1, 100}}, vd::kPictureDamaged},
      {{{256, 3, 1, 2}, {257, 3, 1, 2}, {277, 3, 1, 3}, {284, 3, 1, 2}, {273, 4, 1, 100}}, vd::kPictureUnsupportedCompression},
      {{{256, 3, 1, 2}, {257, 3, 1, 2}, {277, 3, 1, 1}, {284, 3, 1, 2}, {273, 4, 1, 100}}, vd::kPictureOk},
      {{{256, 3, 1, 2}, {257, 3, 1, 2}, {322, 3, 1, 16}, {273, 4, 1, 100}}, vd::kPictureUnsupportedCompression},
  };
  for (const Case& c : cases) {
    Bytes b = TiffFile(false, c.entries);
    b.Fill(120, 0);
    PixelBuffer p(16, 16, 8);
    EXPECT_EQ(ReadBytes(vd::ReadTiff, p, b.Data()), c.code) << &c - cases;
  }
}

TEST(TiffReader, GreyWithAlphaIsLeftToLibtiffWhichReadsGreyWithItsAlpha) {
  // 3 x 2, two samples per pixel (grey, alpha), rows top first. The built-in reader would
  // make a 16-bit picture of false colours of it: it refuses it as unsupported, and the
  // loader hands such files to libtiff.
  for (bool big : {false, true}) {
    const std::vector<Entry> entries = {{256, 3, 1, 3},  {257, 3, 1, 2},  {258, 3, 2, 8},  {262, 3, 1, 1},
                                        {273, 4, 1, 0},  {277, 3, 1, 2},  {279, 4, 1, 12}, {338, 3, 1, 2}};
    Bytes b = TiffFile(big, entries);
    b.PutU32(10 + 12 * 2 + 8, 0x00080008);  // BitsPerSample 8, 8
    b.PutU32(10 + 12 * 4 + 8, uint32_t(DataAt(entries.size())));
    const uint8_t pairs[] = {10, 200, 20, 201, 30, 202, 40, 203, 50, 204, 60, 205};
    for (uint8_t v : pairs) b.U8(v);
    PixelBuffer builtIn(16, 16, 8);
    EXPECT_EQ(ReadBytes(vd::ReadTiff, builtIn, b.Data()), vd::kPictureUnsupportedCompression) << big;
    PixelBuffer buffer(16, 16, 8);
    ASSERT_EQ(ReadBytes(vd::ReadTiffLibrary, buffer, b.Data()), vd::kPictureOk) << big;
    ASSERT_EQ(buffer.BitCount(), 32);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const uint8_t* p = PixelAt(buffer, x, y);  // x, y from the top-left
        const int i = 2 * (3 * y + x);
        EXPECT_EQ(p[0], pairs[i]) << x << "," << y;
        EXPECT_EQ(p[1], pairs[i]) << x << "," << y;
        EXPECT_EQ(p[2], pairs[i]) << x << "," << y;
        EXPECT_EQ(p[3], pairs[i + 1]) << x << "," << y;
      }
  }
}

TEST(TiffReader, LabSamplesAreLeftToLibtiffWhichTurnsThemIntoColours) {
  // 2 x 1 in L*a*b*: white (L 255, a 0, b 0) and black. Read as red, green and blue they
  // would be red and black.
  const std::vector<Entry> entries = {{256, 3, 1, 2}, {257, 3, 1, 1}, {258, 3, 1, 8},
                                      {262, 3, 1, 8}, {273, 4, 1, 0}, {277, 3, 1, 3}, {279, 4, 1, 6}};
  Bytes b = TiffFile(false, entries);
  b.PutU32(10 + 12 * 4 + 8, uint32_t(DataAt(entries.size())));
  for (uint8_t v : {255, 0, 0, 0, 0, 0}) b.U8(v);
  PixelBuffer builtIn(16, 16, 8);
  EXPECT_EQ(ReadBytes(vd::ReadTiff, builtIn, b.Data()), vd::kPictureUnsupportedCompression);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadTiffLibrary, buffer, b.Data()), vd::kPictureOk);
  ASSERT_EQ(buffer.BitCount(), 24);
  // libtiff's white point makes L* 100 a warm white.
  for (int c = 0; c < 3; ++c) {
    EXPECT_GT(PixelAt(buffer, 0, 0)[c], 200) << c;
    EXPECT_LT(PixelAt(buffer, 1, 0)[c], 16) << c;
  }
}

TEST(TiffReader, FirstPixelRedIsTheLastRowsFirstPixel) {
  for (bool big : {false, true}) {
    Bytes b = TiffFile(big, {{256, 3, 1, 2}, {257, 3, 1, 2}, {273, 4, 1, uint32_t(DataAt(3))}});
    b.U8(255).U8(0).U8(0).Fill(9, 7);
    PixelBuffer buffer(16, 16, 8);
    ASSERT_EQ(ReadBytes(vd::ReadTiff, buffer, b.Data()), vd::kPictureOk) << big;
    const uint8_t* top = buffer.Row(1);
    EXPECT_EQ(top[0], 0);
    EXPECT_EQ(top[1], 0);
    EXPECT_EQ(top[2], 255);
  }
}

TEST(TiffReader, DefaultsWithoutTags) {
  // Without any tag: 32 x 32 at 24 bits, one strip at offset 1.
  Bytes b = TiffFile(false, {});
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadTiff, buffer, b.Data()), vd::kPictureOk);
  EXPECT_EQ(buffer.Width(), 32);
  EXPECT_EQ(buffer.Height(), 32);
  EXPECT_EQ(buffer.BitCount(), 24);
  // The top row starts with file bytes 1, 2, 3 ('I', 42, 0), blue and red exchanged.
  EXPECT_EQ(buffer.Row(31)[0], 0);
  EXPECT_EQ(buffer.Row(31)[1], 42);
  EXPECT_EQ(buffer.Row(31)[2], 'I');
}

TEST(TiffReader, GreyFilesWithoutSamplesPerPixelHaveOneSample) {
  // libtiff leaves out SamplesPerPixel when it is 1: a grey picture is then one byte per
  // pixel, not the three of an RGB picture.
  for (unsigned photometric : {0u, 1u}) {
    Bytes b = TiffFile(false, {{256, 3, 1, 3}, {257, 3, 1, 2}, {258, 3, 1, 8}, {262, 3, 1, photometric},
                               {273, 4, 1, uint32_t(DataAt(5))}});
    b.U8(10).U8(20).U8(30).U8(40).U8(50).U8(60);
    PixelBuffer buffer(16, 16, 8);
    ASSERT_EQ(ReadBytes(vd::ReadTiff, buffer, b.Data()), vd::kPictureOk) << photometric;
    ASSERT_EQ(buffer.BitCount(), 8) << photometric;
    EXPECT_EQ(buffer.Row(1)[0], 10);  // the first file row is the top row
    EXPECT_EQ(buffer.Row(1)[2], 30);
    EXPECT_EQ(buffer.Row(0)[0], 40);
  }
  // An RGB picture without the tag keeps three samples.
  Bytes rgb = TiffFile(false, {{256, 3, 1, 1}, {257, 3, 1, 1}, {262, 3, 1, 2}, {273, 4, 1, uint32_t(DataAt(4))}});
  rgb.U8(1).U8(2).U8(3);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadTiff, buffer, rgb.Data()), vd::kPictureOk);
  EXPECT_EQ(buffer.BitCount(), 24);
}

TEST(TiffReader, PaletteIsLeftToLibtiffWhichLooksUpTheColours) {
  // 2 x 1, 8-bit indices 1 and 2 into a colour map of 16-bit red, green and blue levels:
  // index 1 is red, index 2 blue. The built-in reader would show the indices as grey.
  const std::vector<Entry> entries = {{256, 3, 1, 2}, {257, 3, 1, 1}, {258, 3, 1, 8},
                                      {262, 3, 1, 3}, {273, 4, 1, 0}, {320, 3, 768, 0}};
  Bytes b = TiffFile(false, entries);
  const uint32_t map = uint32_t(DataAt(entries.size()));
  b.PutU32(10 + 12 * 4 + 8, map + 768 * 2);
  b.PutU32(10 + 12 * 5 + 8, map);
  for (int channel = 0; channel < 3; ++channel)
    for (int i = 0; i < 256; ++i) b.U16((channel == 0 && i == 1) || (channel == 2 && i == 2) ? 0xFFFF : 0);
  b.U8(1).U8(2);
  PixelBuffer builtIn(16, 16, 8);
  EXPECT_EQ(ReadBytes(vd::ReadTiff, builtIn, b.Data()), vd::kPictureUnsupportedCompression);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadTiffLibrary, buffer, b.Data()), vd::kPictureOk);
  ASSERT_EQ(buffer.BitCount(), 24);
  const Rgba red = ColourAt(buffer, 0, 0), blue = ColourAt(buffer, 1, 0);
  EXPECT_TRUE(red.red == 255 && red.green == 0 && red.blue == 0) << red.red << "," << red.green << "," << red.blue;
  EXPECT_TRUE(blue.red == 0 && blue.green == 0 && blue.blue == 255) << blue.red << "," << blue.green << "," << blue.blue;
}

TEST(TiffReader, BlackAndWhiteWithoutBitsPerSampleIsLeftToLibtiff) {
  // 8 x 2, one bit per pixel by the format's default: rows 11110000 and 00001111.
  for (unsigned photometric : {0u, 1u}) {
    Bytes b = TiffFile(false, {{256, 3, 1, 8}, {257, 3, 1, 2}, {262, 3, 1, photometric}, {273, 4, 1, uint32_t(DataAt(4))}});
    b.U8(0xF0).U8(0x0F);
    PixelBuffer builtIn(16, 16, 8);
    EXPECT_EQ(ReadBytes(vd::ReadTiff, builtIn, b.Data()), vd::kPictureUnsupportedCompression) << photometric;
    PixelBuffer buffer(16, 16, 8);
    ASSERT_EQ(ReadBytes(vd::ReadTiffLibrary, buffer, b.Data()), vd::kPictureOk) << photometric;
    ASSERT_EQ(buffer.BitCount(), 8);
    const int set = photometric == 1 ? 255 : 0;  // 0: white is zero
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(PixelAt(buffer, x, 0)[0], x < 4 ? set : 255 - set) << photometric << " " << x;
      EXPECT_EQ(PixelAt(buffer, x, 1)[0], x < 4 ? 255 - set : set) << photometric << " " << x;
    }
  }
}

TEST(TiffReader, TwoShortStripOffsetsInsideTheEntry) {
  // A 1 x 2 grey picture, one row per strip, the two offsets held in the entry itself.
  const size_t data = DataAt(5);
  Bytes b = TiffFile(true, {{256, 3, 1, 1}, {257, 3, 1, 2}, {273, 3, 2, 0}, {277, 3, 1, 1}, {278, 3, 1, 1}});
  // Entry 3 (StripOffsets) value field: offsets data + 1 and data.
  const size_t field = 10 + 12 * 2 + 8;
  std::vector<uint8_t> bytes = b.Data();
  bytes[field] = 0, bytes[field + 1] = uint8_t(data + 1), bytes[field + 2] = 0, bytes[field + 3] = uint8_t(data);
  bytes.push_back(20);
  bytes.push_back(10);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadTiff, buffer, bytes), vd::kPictureOk);
  EXPECT_EQ(PixelAt(buffer, 0, 0)[0], 10);
  EXPECT_EQ(PixelAt(buffer, 0, 1)[0], 20);
}

TEST(TiffReader, RefusedDirectories) {
  // Each directory is followed by an offsets array of two strips: one inside the file and one
  // far outside it.
  const uint32_t data = uint32_t(DataAt(4));
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    int code;
  } cases[] = {
      {"wide", {{256, 4, 1, 9000}, {259, 3, 1, 5}}, vd::kPictureTooLarge},
      {"tall", {{257, 3, 1, 8193}}, vd::kPictureTooLarge},
      {"lzw", {{259, 3, 1, 5}, {256, 4, 1, 9000}}, vd::kPictureUnsupportedCompression},
      {"five samples", {{277, 3, 1, 5}}, vd::kPictureUnsupportedCompression},
      {"no samples", {{277, 3, 1, 0}}, vd::kPictureDamaged},
      // Samples that are no grey levels or colours go to libtiff, which converts or refuses them.
      {"inks", {{256, 3, 1, 1}, {257, 3, 1, 1}, {262, 3, 1, 5}, {277, 3, 1, 4}}, vd::kPictureUnsupportedCompression},
      {"YCbCr", {{256, 3, 1, 1}, {257, 3, 1, 1}, {262, 3, 1, 6}}, vd::kPictureUnsupportedCompression},
      {"L*a*b*", {{256, 3, 1, 1}, {257, 3, 1, 1}, {262, 3, 1, 8}}, vd::kPictureUnsupportedCompression},
      // A picture of no pixels is one no buffer can be made for.
      {"zero width", {{256, 3, 1, 0}}, vd::kPictureNoMemory},
      {"zero height", {{257, 3, 1, 0}}, vd::kPictureNoMemory},
      {"strip outside the file", {{256, 3, 1, 1}, {257, 3, 1, 1}, {273, 4, 1, 100000}}, vd::kPictureDamaged},
      {"offsets array outside the file", {{256, 3, 1, 1}, {257, 3, 1, 4}, {273, 4, 4, 100000}}, vd::kPictureDamaged},
      {"strip of the array outside the file", {{256, 3, 1, 1}, {257, 3, 1, 4}, {273, 4, 2, data}, {278, 3, 1, 2}},
       vd::kPictureDamaged},
  };
  for (const Case& c : cases) {
    Bytes b = TiffFile(false, c.entries);
    b.U32(uint32_t(DataAt(c.entries.size()))).U32(200000).Fill(16, 1);
    PixelBuffer buffer(16, 16, 8);
    EXPECT_EQ(ReadBytes(vd::ReadTiff, buffer, b.Data()), c.code) << c.what;
  }
}

TEST(TiffReader, DirectoryMustFitItsWindow) {
  PixelBuffer buffer(16, 16, 8);
  // 400 entries from offset 8 run past the 4096-byte window.
  Bytes many(false);
  many.Text("II").U16(42).U32(8).U16(400).Fill(400 * 12 + 4, 0);
  EXPECT_EQ(ReadBytes(vd::ReadTiff, buffer, many.Data()), vd::kPictureDamaged);
  // A directory cut by the end of the file.
  Bytes cut(false);
  cut.Text("II").U16(42).U32(8).U16(3).Fill(20, 0);
  EXPECT_EQ(ReadBytes(vd::ReadTiff, buffer, cut.Data()), vd::kPictureDamaged);
  // A directory offset past the end of the file.
  Bytes far(false);
  far.Text("II").U16(42).U32(50000).Fill(8, 0);
  EXPECT_EQ(ReadBytes(vd::ReadTiff, buffer, far.Data()), vd::kPictureDamaged);
  // Not a TIFF: wrong magic number, or too short for a header.
  Bytes magic(false);
  magic.Text("II").U16(43).U32(8).U16(0).U32(0);
  EXPECT_EQ(ReadBytes(vd::ReadTiff, buffer, magic.Data()), vd::kPictureDamaged);
  EXPECT_EQ(ReadBytes(vd::ReadTiff, buffer, {'M', 'M', 0, 42}), vd::kPictureDamaged);
}

TEST(TiffReader, ShortStripLeavesItsRowsBlack) {
  // A 1 x 6 grey picture in three strips of two rows. The middle strip is stored last and the
  // file ends after its first row: its second row stays black and the last strip keeps its place.
  const uint32_t data = uint32_t(DataAt(5));
  Bytes b = TiffFile(false, {{256, 3, 1, 1}, {257, 3, 1, 6}, {273, 4, 3, data}, {277, 3, 1, 1}, {278, 3, 1, 2}});
  b.U32(data + 12).U32(data + 16).U32(data + 14);
  b.U8(1).U8(2).U8(5).U8(6).U8(3);
  PixelBuffer buffer(16, 16, 8);
  ASSERT_EQ(ReadBytes(vd::ReadTiff, buffer, b.Data()), vd::kPictureOk);
  const int want[6] = {1, 2, 3, 0, 5, 6};
  for (int y = 0; y < 6; ++y) EXPECT_EQ(PixelAt(buffer, 0, y)[0], want[y]) << "row " << y;
}

}  // namespace
}  // namespace vdtest
