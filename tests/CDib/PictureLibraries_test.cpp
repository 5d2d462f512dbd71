// PNG files and the TIFF files that go to libtiff, through the loader: which reader the
// dispatch picks, the messages for files that fail, and the libraries' silence. Their pixels
// are compared with Pillow's decode by compare-with-pillow.py.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CDib/PictureFiles.h"
#include "Common/CDib/PictureLoading.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "ReaderTests.h"

namespace vdtest {
namespace {

using vd::PixelBuffer;

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

int ReadThroughLoader(PixelBuffer& buffer, const std::string& path) {
  vd::FileSpec file = SpecFor(path);
  vd::PictureStream stream;
  if (!stream.Open(file, vd::PictureStream::kRead)) {
    ADD_FAILURE() << "cannot open " << path;
    return -1;
  }
  return buffer.ReadStream(stream);
}

bool SamePixels(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitCount() != b.BitCount()) return false;
  const size_t rowBytes = size_t(a.Width()) * size_t(a.BytesPerPixel());
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Row(y), b.Row(y), rowBytes) != 0) return false;
  return a.BitCount() != 8 || std::memcmp(a.ColorTable(), b.ColorTable(), 1024) == 0;
}

// A buffer whose pixel memory cannot be had.
class NoMemoryBuffer : public PixelBuffer {
 public:
  NoMemoryBuffer() : PixelBuffer(16, 16, 8) {}
  bool Create(int, int, int) override { return false; }
};

TEST(PictureLibraries, BuiltInTiffReaderKeepsEveryFileItReads) {
  // Shows frame their pictures by pixels: whatever the built-in reader reads must come out of
  // the loader exactly as that reader gives it, and only its refusals reach libtiff.
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CorpusPath("fuzz_tiff", ""))) {
    const std::string path = entry.path().string();
    PixelBuffer alone(16, 16, 8), loaded(16, 16, 8);
    const int code = ReadPath(vd::ReadTiff, alone, path);
    const int loaderCode = ReadThroughLoader(loaded, path);
    if (code == vd::kPictureUnsupportedCompression) continue;
    ++kept;
    EXPECT_EQ(loaderCode, code) << path;
    if (code == vd::kPictureOk) EXPECT_TRUE(SamePixels(alone, loaded)) << path;
  }
  EXPECT_GE(kept, 9);
}

TEST(PictureLibraries, DispatchByTheFilesFirstBytes) {
  const std::vector<uint8_t> png = FileBytes(CorpusPath("fuzz_png", "pil-rgba.png"));
  ASSERT_FALSE(png.empty());
  struct Case {
    const char* name;
    std::string bytes;
    int code;
  } cases[] = {
      // The signature wins over a name that asks for the JPEG reader.
      {"photo.jpg", Bytes(png), vd::kPictureOk},
      {"picture.tga", Bytes(png), vd::kPictureOk},
      // Seven bytes of the signature are no PNG: the Targa fall-back refuses them.
      {"short.png", Bytes(png).substr(0, 7), vd::kPictureDamaged},
      // A Targa whose first bytes are not the signature stays a Targa.
      {"grey.tga", UniformTarga(3, 2, std::string(1, '\x40')), vd::kPictureOk},
  };
  for (const Case& c : cases) {
    PixelBuffer buffer(16, 16, 8);
    EXPECT_EQ(ReadThroughLoader(buffer, WriteScratchFile(c.name, c.bytes)), c.code) << c.name;
    if (c.code == vd::kPictureOk && c.bytes.size() == png.size()) ExpectPattern(buffer, 7, 5, true, c.name);
  }
}

TEST(PictureLibraries, FailuresGetTheReadersMessages) {
  struct Case {
    const char* folder;
    const char* name;
    const char* message;
  } cases[] = {
      {"fuzz_png", "bad-crc.png", "Can't read image file  [ 3 ]"},
      {"fuzz_png", "bad-truncated.png", "Can't read image file  [ 3 ]"},
      {"fuzz_png", "bad-too-wide.png", "Images must be smaller than 8192 pixels"},
      {"fuzz_tiff_library", "im-cmyk-lzw.tif", "Can't read compressed images"},
      {"fuzz_tiff_library", "im-jpeg.tif", "Can't read compressed images"},
      {"fuzz_tiff_library", "im-float16.tif", "Can't read compressed images"},
      {"fuzz_tiff_library", "im-signed16.tif", "Can't read compressed images"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vd::headless::ResetDialogs();
    PixelBuffer buffer(16, 16, 8);
    EXPECT_EQ(buffer.LoadFile(SpecFor(CorpusPath(c.folder, c.name)), nullptr, true), vd::kLoadFailed);
    EXPECT_EQ(vd::headless::MessageLog(), std::vector<std::string>{c.message});
  }
}

TEST(PictureLibraries, TruncatedCompressedTiffIsDamaged) {
  std::vector<uint8_t> bytes = FileBytes(CorpusPath("fuzz_tiff_library", "tiffcp-tiles-lzw.tif"));
  ASSERT_GT(bytes.size(), 600u);
  // Directory at the end: the cut leaves the header pointing past the file.
  bytes.resize(bytes.size() / 2);
  PixelBuffer buffer(16, 16, 8);
  EXPECT_EQ(ReadBytes(vd::ReadTiffLibrary, buffer, bytes), vd::kPictureDamaged);
}

TEST(PictureLibraries, MemoryThatCannotBeHadIsReported) {
  NoMemoryBuffer png, tiff;
  EXPECT_EQ(ReadPath(vd::ReadPng, png, CorpusPath("fuzz_png", "im-rgb.png")), vd::kPictureNoMemory);
  EXPECT_EQ(ReadPath(vd::ReadTiffLibrary, tiff, CorpusPath("fuzz_tiff_library", "im-lzw.tif")),
            vd::kPictureNoMemory);
  PixelBuffer noHeader(0, 0, 24);
  EXPECT_EQ(ReadPath(vd::ReadPng, noHeader, CorpusPath("fuzz_png", "im-rgb.png")), vd::kPictureNoHeader);
  EXPECT_EQ(ReadPath(vd::ReadTiffLibrary, noHeader, CorpusPath("fuzz_tiff_library", "im-lzw.tif")),
            vd::kPictureNoHeader);
}

TEST(PictureLibraries, LibrariesSayNothingOnStderr) {
  // Every seed, the damaged ones and those with unknown tags included, read by both paths.
  testing::internal::CaptureStderr();
  int read = 0;
  for (const char* folder : {"fuzz_png", "fuzz_tiff_library", "fuzz_tiff"}) {
    for (const auto& entry : std::filesystem::directory_iterator(CorpusPath(folder, ""))) {
      PixelBuffer buffer(16, 16, 8);
      vdtest::Reader reader = std::string(folder) == "fuzz_png" ? vd::ReadPng : vd::ReadTiffLibrary;
      ReadPath(reader, buffer, entry.path().string());
      ++read;
    }
  }
  std::vector<uint8_t> cut = FileBytes(CorpusPath("fuzz_tiff_library", "im-lzw.tif"));
  cut.resize(cut.size() - 40);
  PixelBuffer buffer(16, 16, 8);
  ReadBytes(vd::ReadTiffLibrary, buffer, cut);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_GT(read, 50);
  EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace vdtest
