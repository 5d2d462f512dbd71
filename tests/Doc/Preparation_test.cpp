/*
 * Checks how Show::LoadPicture turns a picture file into the prepared picture, and what it does to
 * the rest of the show. Each test writes a small Targa file or names one that does not exist, sets
 * options on a fresh Show, loads, and then compares pixels, the first key, the load result, the
 * cursor and the message log. The options are read at load time, so several tests change one and
 * load the same file again. Settings, dialogs and cursor are shared by the whole program, so SetUp
 * resets the first two, and tests that check the cursor set it first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "CDib/PictureFiles.h"
#include "Common/CrossPlatform/Cursors.h"
#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {
namespace {

using vdtest::SpecFor;
using vdtest::TargaFile;
using vdtest::UniformTarga;
using vdtest::WritePicture;

// Colours in the byte order of a buffer's pixel. The members are int so that computed values such
// as i * 30 fit the braces without a cast.
struct Bgr {
  int blue, green, red;
};

// Steps by the buffer's own depth, so it reads 24-bit and 32-bit pictures alike; the alpha byte is
// left out.
Bgr PixelAt(const PixelBuffer& b, int x, int row) {
  const uint8_t* p = b.Row(row) + x * (b.BitCount() / 8);
  return {p[0], p[1], p[2]};
}

void ExpectPixel(const PixelBuffer& b, int x, int row, Bgr want) {
  Bgr got = PixelAt(b, x, row);
  EXPECT_EQ(got.blue, want.blue) << x << "," << row;
  EXPECT_EQ(got.green, want.green) << x << "," << row;
  EXPECT_EQ(got.red, want.red) << x << "," << row;
}

class PreparationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests compare the whole message log, so it has to start empty, without messages from an
    // earlier test.
    Settings().SetTextFromBytes("", 0);
    headless::ResetDialogs();
    show = std::make_unique<Show>();
    // Options that leave the colours alone unless a test asks for one.
    show->videoColors = false;
    // Contrast is in the low byte and brightness in the one above it; 50 is the neutral value of
    // both.
    show->contrastBrightness = 50 | (50 << 8);
    show->borderSize = 0;
    show->preBlur = 0;
    show->ignoreAlpha = true;
    // With this set, a file that cannot be loaded gives a message and leaves the show alone;
    // without it the placeholder picture is used.
    show->showPicError = true;
    show->altImageFolder.path[0] = 0;
  }
  // A picture whose pixels are all the same bytes.
  FileSpec Picture(const char* name, int width, int height, const std::string& pixel) {
    return WritePicture(name, UniformTarga(width, height, pixel));
  }
  std::unique_ptr<Show> show;
};

TEST_F(PreparationTest, BorderIsCutDownAndFramesTheFirstKey) {
  // 10 per cent of 1000 with the single-precision factor is just below 50.
  std::string pixels;
  // Blue holds the column and green the row, each modulo 256, so a shifted or flipped picture
  // shows up in the pixel checks.
  for (int row = 0; row < 800; ++row)
    for (int x = 0; x < 1000; ++x) pixels += {char(x & 255), char(row & 255), char(7)};
  FileSpec file = WritePicture("big.tga", TargaFile(1000, 800, 24, pixels));
  show->borderSize = 10;
  show->matteColor = 0x563412;  // red 0x12, green 0x34, blue 0x56
  // A shape other than the arrow, so that the check at the end proves the load put the arrow back.
  SetCursorShape(5);
  show->LoadPicture(file, 0, 250);

  const PixelBuffer& p = show->preparedPicture;
  // The border is cut down to 49 on each side: 1000 + 98 and 800 + 98. Its size comes from the
  // 1000 in both directions, not from the height.
  ASSERT_EQ(p.Width(), 1098);
  ASSERT_EQ(p.Height(), 898);
  EXPECT_EQ(p.BitCount(), 24);
  const Bgr matte{0x56, 0x34, 0x12};
  // The outermost and innermost border lines of each side: the picture covers rows 49 to 848 and
  // columns 49 to 1048.
  for (int row : {0, 48, 849, 897}) ExpectPixel(p, 500, row, matte);
  for (int x : {0, 48, 1049, 1097}) ExpectPixel(p, x, 400, matte);
  ExpectPixel(p, 49, 49, {0, 0, 7});
  ExpectPixel(p, 49 + 999, 49 + 799, {999 & 255, 799 & 255, 7});
  ExpectPixel(p, 49 + 300, 49 + 123, {300 & 255, 123, 7});

  const KeyFrame& key = show->track.keys[0];
  // The first key frames the prepared picture with its border, not the file's 1000 × 800.
  EXPECT_EQ(key.width, 1098.0f);
  EXPECT_EQ(key.centerX, 549.0f);
  EXPECT_EQ(key.centerY, 449.0f);
  EXPECT_EQ(show->lastLoadResult, 1);
  EXPECT_EQ(show->pictureCount, 1);
  EXPECT_EQ(show->PictureStart(), 0);
  EXPECT_STREQ(show->track.file.path, file.path);
  EXPECT_TRUE(show->modified);
  EXPECT_FALSE(show->preparedPicture.useRotation);
  EXPECT_EQ(CurrentCursorShape(), kCursorArrow);
  EXPECT_TRUE(headless::MessageLog().empty());
}

// Only the lone key of a show is framed anew. With two keys the width stays 300, although the new
// picture is 20 wide.
TEST_F(PreparationTest, KeysOfAShowWithSeveralAreKept) {
  show->track.keyCount = 2;
  show->track.keys[0].width = 300;
  show->track.keys[0].roll = 12;
  show->track.keys[1].time = 40;
  show->LoadPicture(Picture("keys.tga", 20, 10, "\1\2\3"), 0, 0);
  EXPECT_EQ(show->lastLoadResult, 1);
  EXPECT_EQ(show->preparedPicture.Width(), 20);
  EXPECT_EQ(show->track.keys[0].width, 300.0f);
  EXPECT_EQ(show->track.keys[0].roll, 12.0f);
  // The rolled key needs the rotating sampler.
  EXPECT_TRUE(show->preparedPicture.useRotation);
}

TEST_F(PreparationTest, FailedLoadLeavesTheShowAsItWas) {
  FileSpec good = Picture("good.tga", 6, 4, "\x40\x50\x60");
  show->LoadPicture(good, 0, 0);
  ASSERT_EQ(show->lastLoadResult, 1);
  // Cleared after the good load, which sets it, so that a change made by the failing load would be
  // seen.
  show->modified = false;
  // A copy of all four rows, padding included, to compare byte by byte after the failure.
  std::string before(reinterpret_cast<const char*>(show->preparedPicture.Pixels()),
                     show->preparedPicture.RowBytes() * 4);

  SetCursorShape(5);
  show->LoadPicture(SpecFor("/nonexistent/gone.tga"), 0, 0);
  EXPECT_EQ(show->lastLoadResult, 0);
  EXPECT_EQ(headless::MessageLog(), std::vector<std::string>{"Can't open graphics file"});
  EXPECT_STREQ(show->track.file.path, good.path);
  ASSERT_EQ(show->preparedPicture.Width(), 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(show->preparedPicture.Pixels()), before.size()), before);
  EXPECT_EQ(show->track.keys[0].width, 6.0f);
  EXPECT_FALSE(show->modified);
  EXPECT_EQ(CurrentCursorShape(), kCursorArrow);

  // A path of fewer than three characters is not even tried.
  SetCursorShape(5);
  // This return comes before the cursor is touched and before any message: the shape stays 5 and
  // the log keeps its single entry.
  show->LoadPicture(SpecFor("ab"), 0, 0);
  EXPECT_EQ(show->lastLoadResult, 0);
  EXPECT_EQ(CurrentCursorShape(), 5);
  EXPECT_EQ(headless::MessageLog().size(), 1u);
}

// The placeholder is 160 × 120 and gets the same border as a real picture, cut down to 3 a side,
// so the key is framed at 166. The show keeps the path of the missing file, and result 2 tells
// this case from a real load.
TEST_F(PreparationTest, SilentFailureGoesOnWithThePlaceholder) {
  show->showPicError = false;
  show->borderSize = 5;  // 5 × 0.005 × 160 is just below 4
  show->LoadPicture(SpecFor("/nonexistent/gone.bmp"), 0, 0);
  EXPECT_EQ(show->lastLoadResult, 2);
  EXPECT_EQ(show->preparedPicture.Width(), 160 + 2 * 3);
  EXPECT_EQ(show->preparedPicture.Height(), 120 + 2 * 3);
  EXPECT_STREQ(show->track.file.path, "/nonexistent/gone.bmp");
  EXPECT_EQ(show->track.keys[0].width, 166.0f);
  EXPECT_TRUE(headless::MessageLog().empty());
}

// Here the file itself loads and only the preparation fails. The load result, picture count and
// path therefore already belong to the new file, while the prepared picture, the keys and the
// modified flag stay as they were.
TEST_F(PreparationTest, PreparedPictureTooLargeKeepsTheOldPictureAndKeys) {
  // A full border on 4100 pixels makes 8200, wider than a buffer can be.
  FileSpec file = Picture("wide.tga", 4100, 1, "\1\1\1");
  show->borderSize = 100;
  show->track.keys[0].width = 123;
  show->LoadPicture(file, 0, 0);
  EXPECT_EQ(headless::MessageLog(), std::vector<std::string>{"Not Enough Memory to load Image"});
  EXPECT_EQ(show->preparedPicture.Width(), 8);  // as Reset made it
  EXPECT_EQ(show->lastLoadResult, 1);
  EXPECT_EQ(show->pictureCount, 1);
  EXPECT_STREQ(show->track.file.path, file.path);
  EXPECT_EQ(show->track.keys[0].width, 123.0f);
  EXPECT_FALSE(show->modified);
  EXPECT_EQ(CurrentCursorShape(), kCursorArrow);
}

TEST_F(PreparationTest, AlphaIsKeptOnlyWhenNotIgnored) {
  FileSpec file = Picture("alpha.tga", 3, 3, std::string("\x10\x20\x30\x4D", 4));
  show->ignoreAlpha = false;
  show->LoadPicture(file, 0, 0);
  ASSERT_EQ(show->preparedPicture.BitCount(), 32);
  // Second pixel of the row, fourth byte: the alpha, unchanged from the file.
  EXPECT_EQ(show->preparedPicture.Row(1)[4 + 3], 0x4D);
  ExpectPixel(show->preparedPicture, 1, 1, {0x10, 0x20, 0x30});

  show->ignoreAlpha = true;
  show->LoadPicture(file, 0, 0);
  EXPECT_EQ(show->preparedPicture.BitCount(), 24);
  ExpectPixel(show->preparedPicture, 1, 1, {0x10, 0x20, 0x30});
}

// Without an alpha channel the result is 24-bit even when alpha is not ignored. Level i lands at
// column i % 4, row i / 4: level 5, value 150, at column 1 of row 1.
TEST_F(PreparationTest, GreyPicturePreparesAsEqualColours) {
  std::string levels;
  for (int i = 0; i < 8; ++i) levels += char(i * 30);
  show->ignoreAlpha = false;
  show->LoadPicture(WritePicture("grey.tga", TargaFile(4, 2, 8, levels)), 0, 0);
  ASSERT_EQ(show->preparedPicture.BitCount(), 24);
  for (int i = 0; i < 8; ++i) ExpectPixel(show->preparedPicture, i % 4, i / 4, {i * 30, i * 30, i * 30});
}

TEST_F(PreparationTest, VideoSafeIsAllOrNothing) {
  show->videoColors = true;
  std::string pixels;
  for (int i = 0; i < 4; ++i) pixels += {char(20), char(230), char(100)};
  show->LoadPicture(WritePicture("safe.tga", TargaFile(2, 2, 24, pixels)), 0, 0);
  ExpectPixel(show->preparedPicture, 0, 0, {20, 230, 100});
  ExpectPixel(show->preparedPicture, 1, 1, {20, 230, 100});

  // Index 5 is the red of the second pixel. This one value changes the whole picture: the first
  // pixel was within the limits, yet its 20, 230, 100 become 32, 213, 101.
  pixels[5] = char(240);  // one red above 234
  show->LoadPicture(WritePicture("unsafe.tga", TargaFile(2, 2, 24, pixels)), 0, 0);
  ExpectPixel(show->preparedPicture, 0, 0, {32, 213, 101});
  ExpectPixel(show->preparedPicture, 1, 0, {32, 213, 221});
}

TEST_F(PreparationTest, ContrastAndBrightnessNearTheMiddleChangeNothing) {
  // The length is given because the last byte is zero, where a plain C string would end.
  FileSpec file = Picture("contrast.tga", 2, 2, std::string("\xC8\x64\x00", 3));  // 200, 100, 0
  // One step from 50 does nothing, two steps do. The expected values fit a contrast that scales
  // the distance from 128 by contrast ÷ 50: at 100 it doubles, so 100 becomes 72, while 200 would
  // be 272 and is held at 255. Brightness 100 adds 92, taking 0 to 92 and 100 to 192.
  struct Case {
    int contrast, brightness;
    Bgr want;
  } cases[] = {
      {51, 49, {200, 100, 0}}, {49, 51, {200, 100, 0}}, {52, 50, {202, 98, 0}},
      {50, 48, {196, 96, 0}},  {100, 50, {255, 72, 0}}, {50, 100, {255, 192, 92}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.contrast << "/" << c.brightness);
    show->contrastBrightness = c.contrast | (c.brightness << 8);
    show->LoadPicture(file, 0, 0);
    ExpectPixel(show->preparedPicture, 1, 1, c.want);
  }
}

// The size stays 2 × 2, and the matte colour goes into the middle tones: grey 128 becomes pure
// red, while white and black keep their values.
TEST_F(PreparationTest, NegativeBorderTintsWithoutABorder) {
  show->borderSize = -1;
  show->matteColor = 0x0000FF;  // red
  std::string pixels = {char(128), char(128), char(128), char(255), char(255), char(255),
                        char(0),   char(0),   char(0),   char(128), char(128), char(128)};
  show->LoadPicture(WritePicture("tint.tga", TargaFile(2, 2, 24, pixels)), 0, 0);
  ASSERT_EQ(show->preparedPicture.Width(), 2);
  ExpectPixel(show->preparedPicture, 0, 0, {0, 0, 255});
  ExpectPixel(show->preparedPicture, 1, 0, {255, 255, 255});
  ExpectPixel(show->preparedPicture, 0, 1, {0, 0, 0});
}

TEST_F(PreparationTest, PreBlurRunsOnceOnThePreparedPicture) {
  std::string pixels(3 * 3 * 3, '\0');
  // Pixel 4 of the nine is the centre. A quarter of its 160 is left after the blur; blurring that
  // result again would spread the green further and leave a different value.
  pixels[4 * 3 + 1] = char(160);  // green of the centre pixel
  FileSpec file = WritePicture("blur.tga", TargaFile(3, 3, 24, pixels));
  show->preBlur = 1;
  show->LoadPicture(file, 0, 0);
  EXPECT_EQ(PixelAt(show->preparedPicture, 1, 1).green, 40);
  // Preparing again starts from the file, not from the blurred pixels.
  show->LoadPicture(file, 0, 0);
  EXPECT_EQ(PixelAt(show->preparedPicture, 1, 1).green, 40);
}

}  // namespace
}  // namespace vd
