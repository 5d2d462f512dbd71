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

}  // namespace
}  // namespace vdtest
