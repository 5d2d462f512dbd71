// JPEG pictures through the run-time library: pictures written by cjpeg (libjpeg-turbo's
// encoder) from pixels made here, read back with ReadJpeg; and the library's own entry
// points driven directly over a properties record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/JpegDll/JpegAvailable.h"
#include "Common/JpegDll/JpegProperties.h"
#include "Common/JpegDll/JpegReader.h"
#include "TestSupport.h"

namespace {

namespace rec = vd::jpegrecord;

// Pixels of a test picture, top row first: 1 (grey) or 3 (red, green, blue) bytes a pixel.
struct Picture {
  int width = 0, height = 0, channels = 3;
  std::vector<uint8_t> pixels;
};

// A picture with its top half red and bottom half blue, and a grey ramp across in the
// green channel, so that orientation, channel order and columns can all be seen.
Picture ColourPicture(int width, int height) {
  Picture p{width, height, 3, std::vector<uint8_t>(size_t(width) * height * 3)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* px = &p.pixels[(size_t(y) * width + x) * 3];
      px[0] = y < height / 2 ? 255 : 0;
      px[1] = uint8_t(x * 255 / (width - 1));
      px[2] = y < height / 2 ? 0 : 255;
    }
  return p;
}

Picture GreyPicture(int width, int height) {
  Picture p{width, height, 1, std::vector<uint8_t>(size_t(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels[size_t(y) * width + x] = uint8_t((x * 4 + y * 2) & 0xFF);
  return p;
}

// Writes the picture as PPM/PGM and compresses it with cjpeg; returns the JPEG's path.
std::string WriteJpeg(const std::string& name, const Picture& p, const std::string& options = "") {
  std::string header = std::string(p.channels == 1 ? "P5\n" : "P6\n") + std::to_string(p.width) + " " +
                       std::to_string(p.height) + "\n255\n";
  std::string raw = vdtest::WriteScratchFile(name + (p.channels == 1 ? ".pgm" : ".ppm"),
                                             header + std::string(p.pixels.begin(), p.pixels.end()));
  std::string jpeg = vdtest::ScratchDir() + "/" + name + ".jpg";
  std::string command = "cjpeg -quality 100 -sample 1x1 " + options + " -outfile '" + jpeg + "' '" + raw + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return jpeg;
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
  }
  return bytes;
}

int Read(vd::PixelBuffer& buffer, const std::string& path) {
  vd::FileSpec file;
  file.SetPath(path.c_str());
  vd::PictureStream stream;
  stream.Open(file, vd::PictureStream::kRead);
  return vd::ReadJpeg(buffer, stream);
}

// The largest difference between a decoded buffer and the picture it came from, comparing
// the picture's row y with the buffer's row Height - 1 - y (the buffer is bottom-up).
int LargestError(const vd::PixelBuffer& buffer, const Picture& p) {
  int worst = 0;
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* row = buffer.Row(buffer.Height() - 1 - y);
    for (int x = 0; x < p.width; ++x)
      for (int c = 0; c < 3; ++c) {
        // Buffer pixels are blue, green, red; picture pixels red, green, blue (or grey).
        int want = p.channels == 1 ? p.pixels[size_t(y) * p.width + x] : p.pixels[(size_t(y) * p.width + x) * 3 + 2 - c];
        worst = std::max(worst, std::abs(int(row[x * 3 + c]) - want));
      }
  }
  return worst;
}

TEST(JpegReader, ColourPictureIsUprightInBlueGreenRed) {
  Picture p = ColourPicture(37, 22);  // odd width: rows carry padding
  for (const char* options : {"", "-progressive", "-optimize -restart 1"}) {
    SCOPED_TRACE(options);
    std::string path = WriteJpeg("colour", p, options);
    vd::PixelBuffer buffer(0, 0, 0);
    ASSERT_EQ(Read(buffer, path), vd::kPictureOk);
    ASSERT_EQ(buffer.Width(), 37);
    ASSERT_EQ(buffer.Height(), 22);
    EXPECT_EQ(buffer.BitCount(), 24);
    EXPECT_LE(LargestError(buffer, p), 8);
    // The file's first row is red and sits at the top of the bottom-up buffer.
    const uint8_t* top = buffer.Row(21);
    EXPECT_LT(top[0], 16);
    EXPECT_GT(top[2], 240);
    // Padding after the last pixel of every row stays zero.
    for (int y = 0; y < 22; ++y)
      for (size_t i = 37 * 3; i < buffer.RowBytes(); ++i) EXPECT_EQ(buffer.Row(y)[i], 0);
  }
}

TEST(JpegReader, GreyPictureHasEqualChannels) {
  Picture p = GreyPicture(50, 31);
  std::string path = WriteJpeg("grey", p);
  vd::PixelBuffer buffer(0, 0, 0);
  ASSERT_EQ(Read(buffer, path), vd::kPictureOk);
  ASSERT_EQ(buffer.Width(), 50);
  ASSERT_EQ(buffer.BitCount(), 24);
  for (int y = 0; y < buffer.Height(); ++y)
    for (int x = 0; x < buffer.Width(); ++x) {
      const uint8_t* px = buffer.Row(y) + x * 3;
      ASSERT_EQ(px[0], px[1]);
      ASSERT_EQ(px[1], px[2]);
    }
  EXPECT_LE(LargestError(buffer, p), 4);
}

TEST(JpegReader, OverSizedPictureFailsBeforeAnyPixelMemory) {
  struct Case { int width, height; } cases[] = {{8193, 100}, {100, 8193}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Picture p = GreyPicture(c.width, c.height);
    std::string path = WriteJpeg("large", p, "-quality 10");
    // The buffer keeps the picture it held: nothing was allocated for the new one.
    vd::PixelBuffer buffer(16, 8, 24);
    buffer.Row(0)[0] = 77;
    EXPECT_EQ(Read(buffer, path), vd::kPictureTooLarge);
    EXPECT_EQ(buffer.Width(), 16);
    EXPECT_EQ(buffer.Height(), 8);
    EXPECT_EQ(buffer.Row(0)[0], 77);
  }
  // 8192 itself is allowed.
  std::string path = WriteJpeg("widest", GreyPicture(8192, 8), "-quality 10");
  vd::PixelBuffer buffer(0, 0, 0);
  EXPECT_EQ(Read(buffer, path), vd::kPictureOk);
  EXPECT_EQ(buffer.Width(), 8192);
}

TEST(JpegReader, DamagedFilesNeverCrash) {
  Picture p = ColourPicture(64, 48);
  const std::string good = ReadBytes(WriteJpeg("whole", p));
  ASSERT_GT(good.size(), 200u);
  // Scramble the compressed data after the scan header.
  const size_t scan = good.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  std::string flipped = good;
  for (size_t i = scan + 2 + vd::LoadBE16(reinterpret_cast<const uint8_t*>(good.data()) + scan + 2); i < good.size() - 2; i += 7)
    flipped[i] = char(flipped[i] ^ 0x5A);
  std::string badHeader = good;
  const size_t frame = good.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  badHeader[frame + 5] = badHeader[frame + 6] = 0;  // frame header: height 0
  struct Case {
    const char* name;
    std::string bytes;
    int result;
  } cases[] = {
      {"not-a-jpeg", "this is not a picture at all", vd::kPictureDamaged},
      {"empty", "", vd::kPictureDamaged},
      {"markers-only", good.substr(0, 20), vd::kPictureDamaged},
      {"zero-height", badHeader, vd::kPictureDamaged},
      // Past the header the result is not examined: the rows decoded so far are kept.
      {"half", good.substr(0, good.size() / 2), vd::kPictureOk},
      {"scrambled-data", flipped, vd::kPictureOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = vdtest::WriteScratchFile(std::string(c.name) + ".jpg", c.bytes);
    vd::PixelBuffer buffer(0, 0, 0);
    EXPECT_EQ(Read(buffer, path), c.result);
    if (c.result == vd::kPictureOk) {
      EXPECT_EQ(buffer.Width(), 64);
    }
  }
  vd::PixelBuffer buffer(0, 0, 0);
  EXPECT_EQ(Read(buffer, vdtest::ScratchDir() + "/no-such-file.jpg"), vd::kPictureDamaged);
}

TEST(JpegReader, TruncatedFileKeepsItsFirstRows) {
  Picture p = ColourPicture(64, 64);
  std::string bytes = ReadBytes(WriteJpeg("cut", p));
  std::string path = vdtest::WriteScratchFile("cut-short.jpg", bytes.substr(0, bytes.size() / 3));
  vd::PixelBuffer buffer(0, 0, 0);
  ASSERT_EQ(Read(buffer, path), vd::kPictureOk);
  // The first rows (red) arrived; the file's top row is at the buffer's top.
  const uint8_t* top = buffer.Row(63);
  EXPECT_GT(top[2], 240);
  EXPECT_LT(top[0], 16);
  EXPECT_TRUE(buffer.cutShort);
}

// The picture says when its file ended before it did, and only then: a file that lacks only
// its end marker has every row.
TEST(JpegReader, SaysWhenThePictureIsCutShort) {
  Picture p = ColourPicture(64, 64);
  const std::string baseline = ReadBytes(WriteJpeg("whole-cut", p));
  const std::string progressive = ReadBytes(WriteJpeg("progressive-cut", p, "-progressive"));
  const std::string arithmetic = ReadBytes(std::string(VD_SOURCE_DIR) + "/fuzz/corpus/fuzz_jpeg/arithmetic.jpg");
  ASSERT_EQ(baseline.substr(baseline.size() - 2), "\xFF\xD9");
  const struct {
    const char* name;
    std::string bytes;
    bool cutShort;
  } cases[] = {
      {"whole", baseline, false},
      {"no-end-marker", baseline.substr(0, baseline.size() - 2), false},
      {"half", baseline.substr(0, baseline.size() / 2), true},
      {"progressive-whole", progressive, false},
      {"progressive-half", progressive.substr(0, progressive.size() / 2), true},
      {"arithmetic-whole", arithmetic, false},
      {"arithmetic-half", arithmetic.substr(0, arithmetic.size() / 2), true},
  };
  vd::PixelBuffer buffer(0, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One buffer throughout: each read answers for its own file.
    ASSERT_EQ(Read(buffer, vdtest::WriteScratchFile(std::string(c.name) + "-ends.jpg", c.bytes)), vd::kPictureOk);
    EXPECT_EQ(buffer.cutShort, c.cutShort);
  }
}

// The seed files of the fuzz target (scripts/make-jpeg-corpus.sh), each colour encoding
// that cjpeg and Pillow write, against the pattern they were made from.
TEST(JpegReader, SeedFilesDecodeToTheirPattern) {
  struct Case {
    const char* file;
    bool grey;
    int tolerance;
  } cases[] = {
      {"baseline-444.jpg", false, 4},
      {"rgb-components.jpg", false, 8},
      {"cmyk-adobe.jpg", false, 8},
      {"grey.jpg", true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    vd::PixelBuffer buffer(0, 0, 0);
    ASSERT_EQ(Read(buffer, std::string(VD_SOURCE_DIR) + "/fuzz/corpus/fuzz_jpeg/" + c.file), vd::kPictureOk);
    Picture p{buffer.Width(), buffer.Height(), c.grey ? 1 : 3, {}};
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        uint8_t rgb[3] = {uint8_t((40 * x + 10) % 256), uint8_t((50 * y + 20) % 256),
                          uint8_t((7 * x + 13 * y + 30) % 256)};
        if (c.grey) p.pixels.push_back(rgb[0]);
        else p.pixels.insert(p.pixels.end(), rgb, rgb + 3);
      }
    EXPECT_LE(LargestError(buffer, p), c.tolerance);
  }
  // The same coefficients in other entropy codings decode to the very same pixels.
  vd::PixelBuffer baseline(0, 0, 0);
  const std::string dir = std::string(VD_SOURCE_DIR) + "/fuzz/corpus/fuzz_jpeg/";
  ASSERT_EQ(Read(baseline, dir + "baseline-420.jpg"), vd::kPictureOk);
  for (const char* file : {"progressive.jpg", "arithmetic.jpg", "restart.jpg"}) {
    SCOPED_TRACE(file);
    vd::PixelBuffer other(0, 0, 0);
    ASSERT_EQ(Read(other, dir + file), vd::kPictureOk);
    ASSERT_EQ(other.Width(), baseline.Width());
    ASSERT_EQ(other.Height(), baseline.Height());
    EXPECT_EQ(0, std::memcmp(other.Pixels(), baseline.Pixels(), baseline.RowBytes() * size_t(baseline.Height())));
  }
}

// Points the reader at another library file for the length of a test.
class OtherLibrary {
 public:
  explicit OtherLibrary(const char* file) { vd::SetJpegLibraryFile(file); }
  ~OtherLibrary() { vd::SetJpegLibraryFile(nullptr); }
};

TEST(JpegReader, WithoutTheLibraryJpegFailsWithDamaged) {
  std::string path = WriteJpeg("absent", ColourPicture(8, 8));
  ASSERT_TRUE(vd::JpegAvailable());
  {
    OtherLibrary absent("NoQuillJpegHere.dll");
    EXPECT_FALSE(vd::JpegAvailable());
    vd::PixelBuffer buffer(0, 0, 0);
    EXPECT_EQ(Read(buffer, path), vd::kPictureDamaged);
    EXPECT_FALSE(buffer.HasHeader());
  }
  EXPECT_TRUE(vd::JpegAvailable());
}

TEST(JpegReader, LibraryWithoutEntryPointsCannotReadCompressedImages) {
  std::string path = WriteJpeg("noentry", ColourPicture(8, 8));
  // A library that loads but has no ijlInit.
  OtherLibrary other("libm.so.6");
  ASSERT_TRUE(vd::JpegAvailable());
  vd::PixelBuffer buffer(0, 0, 0);
  EXPECT_EQ(Read(buffer, path), vd::kPictureUnsupportedCompression);
}

// The library's entry points over a record filled here, as another caller would fill it.
class JpegLibrary : public ::testing::Test {
 protected:
  using Init = int (*)(void*);
  using ReadFn = int (*)(void*, int);

  void SetUp() override {
    library_ = vd::OpenLibrary(vd::kJpegLibraryFile);
    ASSERT_NE(library_, nullptr);
    init_ = reinterpret_cast<Init>(vd::LibrarySymbol(library_, "ijlInit"));
    read_ = reinterpret_cast<ReadFn>(vd::LibrarySymbol(library_, "ijlRead"));
    ASSERT_NE(init_, nullptr);
    ASSERT_NE(read_, nullptr);
    ASSERT_NE(vd::LibrarySymbol(library_, "ijlFree"), nullptr);
    record_.assign(rec::kSize, 0xEE);
    ASSERT_EQ(init_(record_.data()), 0);
  }
  void TearDown() override { vd::CloseLibrary(library_); }

  void Set(size_t offset, uint32_t value) { vd::StoreLE32(record_.data() + offset, value); }
  uint32_t Get(size_t offset) const { return vd::LoadLE32(record_.data() + offset); }
  void SetAddress(size_t narrow, size_t wide, const void* p) {
    uint64_t v = uint64_t(reinterpret_cast<uintptr_t>(p));
    Set(wide, uint32_t(v));
    Set(wide + 4, uint32_t(v >> 32));
    Set(narrow, 0);
  }
  void DescribeOutput(uint8_t* first, int width, int height, int padding) {
    SetAddress(rec::kOutputRows, rec::kOutputRowsWide, first);
    Set(rec::kOutputWidth, uint32_t(width));
    Set(rec::kOutputHeight, uint32_t(height));
    Set(rec::kOutputPadding, uint32_t(padding));
    Set(rec::kOutputChannels, 3);
    Set(rec::kOutputOrder, rec::kOrderBgr);
  }

  void* library_ = nullptr;
  Init init_ = nullptr;
  ReadFn read_ = nullptr;
  std::vector<uint8_t> record_;
  std::string name_;
};

TEST_F(JpegLibrary, InitClearsTheRecordAndParametersReportTheFile) {
  for (size_t i = 0; i < rec::kSize; ++i) ASSERT_EQ(record_[i], 0) << i;
  name_ = WriteJpeg("params", GreyPicture(33, 17));
  SetAddress(rec::kFileName, rec::kFileNameWide, name_.c_str());
  EXPECT_EQ(read_(record_.data(), rec::kReadParameters), 0);
  EXPECT_EQ(Get(rec::kPictureWidth), 33u);
  EXPECT_EQ(Get(rec::kPictureHeight), 17u);
  EXPECT_EQ(Get(rec::kPictureChannels), 1u);
}

TEST_F(JpegLibrary, WritesOnlyTheRowsTheRecordDescribes) {
  // A 64 x 48 picture into a 10 x 5 window with 2 bytes of padding, inside guard bytes.
  name_ = WriteJpeg("window", ColourPicture(64, 48));
  SetAddress(rec::kFileName, rec::kFileNameWide, name_.c_str());
  const size_t stride = 10 * 3 + 2, guard = 64;
  std::vector<uint8_t> memory(guard + stride * 5 + guard, 0xA5);
  DescribeOutput(memory.data() + guard, 10, 5, 2);
  ASSERT_EQ(read_(record_.data(), rec::kReadImage), 0);
  for (size_t i = 0; i < memory.size(); ++i) {
    size_t inRows = i - guard;
    bool pixel = i >= guard && inRows < stride * 5 && inRows % stride < 30;
    if (!pixel) {
      ASSERT_EQ(memory[i], 0xA5) << "byte " << i << " outside the output pixels was written";
    }
  }
  // The window holds the picture's top-left corner: red, green ramp starting at 0.
  EXPECT_GT(memory[guard + 2], 240);
  EXPECT_LT(memory[guard + 0], 16);
  EXPECT_LT(memory[guard + 1], 16);

  // A window larger than the picture: rows and columns past the picture stay untouched.
  std::vector<uint8_t> wide(100 * 3 * 60, 0xA5);
  DescribeOutput(wide.data(), 100, 60, 0);
  ASSERT_EQ(read_(record_.data(), rec::kReadImage), 0);
  EXPECT_NE(wide[0], 0xA5);
  EXPECT_EQ(wide[64 * 3], 0xA5);
  EXPECT_EQ(wide[size_t(48) * 300], 0xA5);
}

TEST_F(JpegLibrary, RefusesWhatItCannotDo) {
  name_ = WriteJpeg("refuse", ColourPicture(8, 8));
  std::vector<uint8_t> rows(8 * 8 * 4, 0);
  EXPECT_LT(read_(record_.data(), rec::kReadParameters), 0) << "no file name";
  SetAddress(rec::kFileName, rec::kFileNameWide, name_.c_str());
  EXPECT_LT(read_(record_.data(), 1), 0) << "unknown mode";
  EXPECT_LT(read_(record_.data(), rec::kReadImage), 0) << "no output rows";
  DescribeOutput(rows.data(), 8, 8, 0);
  Set(rec::kOutputChannels, 4);
  EXPECT_LT(read_(record_.data(), rec::kReadImage), 0) << "four channels";
  DescribeOutput(rows.data(), 8, 8, 0);
  Set(rec::kOutputPadding, uint32_t(-3));
  EXPECT_LT(read_(record_.data(), rec::kReadImage), 0) << "negative padding";
  EXPECT_LT(read_(nullptr, rec::kReadParameters), 0);
  EXPECT_LT(init_(nullptr), 0);
}

}  // namespace
