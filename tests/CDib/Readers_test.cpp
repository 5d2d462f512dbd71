// What every picture reader shares: the answers to an empty buffer and an empty file, reading
// from the start whatever the stream's position, and the same answer from a file and from
// the same bytes in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "ReaderTests.h"

namespace vdtest {
namespace {

using vd::PixelBuffer;

struct Format {
  const char* target;
  Reader reader;
  const char* sample;  // a file the reader loads
};
const Format kFormats[] = {
    {"fuzz_bmp", vd::ReadBmp, "pil-24.bmp"},
    {"fuzz_targa", vd::ReadTarga, "im-24.tga"},
    {"fuzz_tiff", vd::ReadTiff, "im-le-rgb.tif"},
    {"fuzz_photoshop", vd::ReadPhotoshop, "im-rgb-raw.psd"},
};

TEST(Readers, BufferWithoutHeaderAndEmptyFile) {
  for (const Format& f : kFormats) {
    PixelBuffer empty(0, 0, 24);  // a failed Create leaves no header
    ASSERT_FALSE(empty.HasHeader());
    std::vector<uint8_t> file = FileBytes(CorpusPath(f.target, f.sample));
    EXPECT_EQ(ReadBytes(f.reader, empty, file), vd::kPictureNoHeader) << f.target;
    PixelBuffer loads(16, 16, 8);
    EXPECT_EQ(ReadBytes(f.reader, loads, file), vd::kPictureOk) << f.target;
    PixelBuffer buffer(16, 16, 8);
    EXPECT_EQ(ReadBytes(f.reader, buffer, {}), vd::kPictureDamaged) << f.target;
  }
}

TEST(Readers, FileAndMemoryStreamsAgreeAndStartAtTheBeginning) {
  for (const Format& f : kFormats) {
    for (const auto& entry : std::filesystem::directory_iterator(CorpusPath(f.target, ""))) {
      const std::string path = entry.path().string();
      std::vector<uint8_t> bytes = FileBytes(path);
      PixelBuffer fromFile(16, 16, 8), fromMemory(16, 16, 8);
      int fileCode = ReadPath(f.reader, fromFile, path);
      vd::PictureStream stream;
      ASSERT_TRUE(stream.OpenBytes(bytes.data(), bytes.size()));
      char skipped[3];
      stream.Read(skipped, 3);  // a reader seeks to the start itself
      int memoryCode = f.reader(fromMemory, stream);
      ASSERT_EQ(fileCode, memoryCode) << path;
      if (fileCode != vd::kPictureOk) continue;
      ASSERT_EQ(fromFile.Width(), fromMemory.Width()) << path;
      ASSERT_EQ(fromFile.Height(), fromMemory.Height()) << path;
      ASSERT_EQ(fromFile.BitCount(), fromMemory.BitCount()) << path;
      for (int i = 0; i < fromFile.Height(); ++i)
        ASSERT_EQ(std::memcmp(fromFile.Row(i), fromMemory.Row(i), fromFile.RowBytes()), 0) << path << " row " << i;
    }
  }
}

// A file that ends inside its pixel data still loads, what it holds in place, and the buffer
// says it was cut short; a whole file read into the same buffer afterwards is not.
TEST(Readers, FileEndingInsideThePixelsIsCutShort) {
  const struct {
    const char* target;
    Reader reader;
    const char* sample;  // pixel data last in the file
  } cases[] = {
      {"fuzz_bmp", vd::ReadBmp, "pil-24.bmp"},
      {"fuzz_targa", vd::ReadTarga, "im-24.tga"},
      {"fuzz_tiff", vd::ReadTiff, "pil-rgb.tif"},
      {"fuzz_photoshop", vd::ReadPhotoshop, "im-rgb-raw.psd"},
      {"fuzz_photoshop", vd::ReadPhotoshop, "im-rgb-rle.psd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    const std::vector<uint8_t> whole = FileBytes(CorpusPath(c.target, c.sample));
    ASSERT_GT(whole.size(), 60u);
    PixelBuffer buffer(16, 16, 8);
    ASSERT_EQ(ReadBytes(c.reader, buffer, whole), vd::kPictureOk);
    EXPECT_FALSE(buffer.cutShort);
    std::vector<uint8_t> pixels(buffer.Pixels(), buffer.Pixels() + buffer.RowBytes() * size_t(buffer.Height()));
    // Without its last few pixel bytes (a BMP's last row ends in 3 alignment bytes), and
    // without its last rows.
    for (size_t cut : {size_t(4), size_t(40)}) {
      const std::vector<uint8_t> shorter(whole.begin(), whole.end() - long(cut));
      PixelBuffer partial(16, 16, 8);
      ASSERT_EQ(ReadBytes(c.reader, partial, shorter), vd::kPictureOk) << cut;
      EXPECT_TRUE(partial.cutShort) << cut;
      ASSERT_EQ(partial.Width(), buffer.Width());
      ASSERT_EQ(partial.Height(), buffer.Height());
      // The first row of the file (the picture's top row in all but the BMP) is in place; of
      // the Photoshop file's separate channels, its red one.
      const int kept = std::string(c.target) == "fuzz_bmp" ? 0 : buffer.Height() - 1;
      for (int x = 0; x < buffer.Width(); ++x) ASSERT_EQ(partial.Row(kept)[3 * x + 2], buffer.Row(kept)[3 * x + 2]) << cut;
      ASSERT_EQ(ReadBytes(c.reader, partial, whole), vd::kPictureOk);
      EXPECT_FALSE(partial.cutShort);
    }
  }
}

}  // namespace
}  // namespace vdtest
