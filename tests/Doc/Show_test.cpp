/*
 * Checks how a Show takes its options from the settings text and how it stores, resets and
 * rescales its keys. Constructing a Show reads the settings, so a test puts its text into the
 * store first and builds the Show afterwards. The constructor also sets the globals timeScale and
 * multiProcOffset, which outlive the Show and are shared between tests. The shape calculation for
 * a frame size is a free function and needs no Show.
 */
#include "Vellumdrifter/Doc/Show.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/CrossPlatform/SettingsStore.h"

namespace vd {
namespace {

class ShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetApplicationName("Vellumdrifter");
    // Replaces the text of the shared store, so that options set by one test do not reach the next
    // one's Show.
    Settings().SetTextFromBytes("", 0);
  }
};

TEST_F(ShowTest, NewShowWithoutSettingsFile) {
  Show show;
  EXPECT_FLOAT_EQ(show.aspect, 0.75f);
  EXPECT_EQ(show.easeType, 0);
  EXPECT_EQ(show.KeyCount(), 1);
  EXPECT_EQ(show.track.keys[0].centerX, 200.0f);
  EXPECT_EQ(show.track.keys[0].centerY, 200.0f);
  EXPECT_EQ(show.track.keys[0].width, 100.0f);
  EXPECT_EQ(show.track.keys[0].time, 0);
  EXPECT_EQ(show.duration, 1800);
  EXPECT_EQ(show.clipboardKey.time, kEmptyClipboardTime);
  EXPECT_EQ(show.contrastBrightness, 12850);
  EXPECT_TRUE(show.videoColors && show.showPicError && show.autoAddKey && show.ignoreAlpha);
  EXPECT_EQ(show.altImageFolder.volume, 9991);
  EXPECT_EQ(show.altImageFolder.folderId, 9991);
  EXPECT_EQ(timeScale, 2997);
  // A bitmap is there before a picture is loaded, so its size and depth can be asked at once.
  EXPECT_EQ(show.preparedPicture.Width(), 8);
  EXPECT_EQ(show.preparedPicture.BitCount(), 24);
}

TEST_F(ShowTest, SettingsFillTheOptions) {
  // FieldSwap=7 shows that a number other than 1 also counts as true. The folder ends in a
  // backslash just before the line break, which must neither be dropped nor swallow the BlurFrames
  // line.
  const char text[] =
      "[Vellumdrifter]\r\nAspectMode=5626\r\nEaseType=19\r\nFieldSwap=7\r\nVideoColors=0\r\nFrameRate=2500\r\n"
      "AltImageFolder=E:\\pics\\\r\nBlurFrames=2\r\n";
  // The length leaves out the terminating zero, which is not part of the settings text.
  Settings().SetTextFromBytes(text, sizeof text - 1);
  Show show;
  EXPECT_EQ(show.aspectMode, 5626);
  EXPECT_FLOAT_EQ(show.aspect, 0.5625f);  // as 5625
  EXPECT_EQ(show.easeType, 19);
  EXPECT_TRUE(show.fieldSwap);
  EXPECT_FALSE(show.videoColors);
  EXPECT_EQ(timeScale, 2500);
  EXPECT_STREQ(show.altImageFolder.path, "E:\\pics\\");
  EXPECT_EQ(show.blurFrames, 2);
}

// Frame rate, offset and pre-blur go to the nearest bound: 0 gives 100 and 99999999999 gives
// 12000. An aspect mode out of range falls back to 7500 instead, so 99 does not become the
// smallest shape.
TEST_F(ShowTest, HandWrittenSettingsAreBroughtIntoRange) {
  struct Case {
    const char* line;
    int32_t aspectMode, frameRate, offset, matte, preBlur;
  } const cases[] = {
      {"MultiProcOffset=-1000", 7500, 2997, 0, 0, 0},
      {"MultiProcOffset=-241", 7500, 2997, 0, 0, 0},
      {"MultiProcOffset=5", 7500, 2997, 1, 0, 0},
      {"MultiProcOffset=1", 7500, 2997, 1, 0, 0},
      {"AspectMode=-5625", 7500, 2997, 0, 0, 0},
      {"AspectMode=0", 7500, 2997, 0, 0, 0},
      {"AspectMode=99", 7500, 2997, 0, 0, 0},
      {"AspectMode=100001", 7500, 2997, 0, 0, 0},
      {"AspectMode=5625", 5625, 2997, 0, 0, 0},
      // A shape chosen in the viewer shape dialog comes back with the next editor.
      {"AspectMode=4000", 4000, 2997, 0, 0, 0},
      {"AspectMode=1234", 1234, 2997, 0, 0, 0},
      {"AspectMode=10000", 10000, 2997, 0, 0, 0},
      {"FrameRate=0", 7500, 100, 0, 0, 0},
      {"FrameRate=-2997", 7500, 100, 0, 0, 0},
      {"FrameRate=99999999999", 7500, 12000, 0, 0, 0},
      {"FrameRate=5994", 7500, 5994, 0, 0, 0},
      {"MatteColor=-1", 7500, 2997, 0, 0xFFFFFF, 0},
      {"PreBlur=-3", 7500, 2997, 0, 0, 0},
      {"PreBlur=40", 7500, 2997, 0, 0, 1},
  };
  for (const Case& c : cases) {
    std::string text = std::string("[Vellumdrifter]\r\n") + c.line + "\r\n";
    // The whole text is replaced, so options missing from this case must return to their defaults,
    // including the globals the previous Show changed.
    Settings().SetTextFromBytes(text.data(), text.size());
    Show show;
    EXPECT_EQ(show.aspectMode, c.aspectMode) << c.line;
    EXPECT_FLOAT_EQ(show.aspect, AspectOf(c.aspectMode)) << c.line;
    EXPECT_EQ(timeScale, c.frameRate) << c.line;
    EXPECT_EQ(multiProcOffset, c.offset) << c.line;
    EXPECT_EQ(show.matteColor, c.matte) << c.line;
    EXPECT_EQ(show.preBlur, c.preBlur) << c.line;
  }
  // The global would otherwise carry over into later tests.
  multiProcOffset = 0;
}

// The mode is height × 10000 / width: 486 / 720 gives 6750. A result close to a named shape takes
// that shape, as 563 / 1000 = 5630 becomes 16:9. Extreme shapes stop at the bounds, and a side of
// zero or less gives 0.
TEST(AspectModeForFrame, NamedShapesWithinRoundingOtherSizesByTheirOwnShape) {
  struct Case {
    int width, height;
    int32_t mode;
  } const cases[] = {
      {720, 540, kAspect4x3},       {720, 486, 6750},           {721, 541, kAspect4x3},   // 7503 is 4:3
      {1920, 1080, kAspect16x9},    {1000, 563, kAspect16x9},   {1000, 5626, 56260},
      {10000, 5626, kAspect16x9},   // the letter-box code is no frame shape: plain 16:9
      {640, 640, 10000},            {8192, 1, kMinAspectMode},  {40, 8192, kMaxAspectMode},
      {0, 480, 0},                  {640, 0, 0},                {-640, 480, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(AspectModeForFrame(c.width, c.height), c.mode) << c.width << "x" << c.height;
}

TEST_F(ShowTest, ResetKeepsOptionsAndClearsTheMove) {
  Show show;
  // 300 differs from a new show's 1800, so a duration set back to its default would be noticed.
  show.duration = 300;
  show.draftRender = true;
  show.track.keyCount = 5;
  show.track.file.SetPath("a.bmp");
  show.borderSize = 9;
  show.pictureCount = 1;
  show.undoCount = 3;
  show.historyPosition = 2;
  show.Reset();
  EXPECT_EQ(show.duration, 300);
  EXPECT_TRUE(show.draftRender);
  EXPECT_EQ(show.KeyCount(), 1);
  EXPECT_EQ(show.track.file.path[0], 0);
  EXPECT_EQ(show.borderSize, 0);
  EXPECT_EQ(show.pictureCount, 0);
  EXPECT_EQ(show.undoCount, 0);
  EXPECT_EQ(show.historyPosition, -1);
  EXPECT_EQ(show.cacheSlotPicture[0], 0);
  EXPECT_EQ(show.cacheSlotPicture[1], -1);
}

TEST_F(ShowTest, KeysByIndexAndPicture) {
  Show show;
  KeyFrame k;
  k.centerX = 5;
  show.SetKey(1, k);  // at keyCount: appends
  EXPECT_EQ(show.KeyCount(), 2);
  k.centerX = 6;
  show.SetKey(0, k);  // below keyCount: replaces
  EXPECT_EQ(show.KeyCount(), 2);
  EXPECT_EQ(show.track.keys[0].centerX, 6);
  KeyFrame out;
  // A marker that must survive both calls: index 64 is past the last key and picture 1 has no
  // track, so GetKey leaves its output alone.
  out.centerX = -1;
  show.GetKey(64, out);
  show.GetKey(0, out, 1);
  EXPECT_EQ(out.centerX, -1);
  show.SetKey(0, k, 1);
  EXPECT_EQ(show.KeyCount(1), 0);
  EXPECT_TRUE(show.modified);
}

TEST_F(ShowTest, RescaleAndMatchMoves) {
  Show show;
  show.duration = 200;
  show.track.keyCount = 3;
  show.track.keys[1].time = 30;
  show.track.keys[2].time = 100;
  // A difference of one frame is too small to move the keys.
  EXPECT_EQ(show.RescaleKeyTimes(100, 101), 0);
  EXPECT_EQ(show.track.keys[2].time, 100);
  // An old length of 0 gives no ratio to scale by, so the keys stay.
  EXPECT_EQ(show.RescaleKeyTimes(0, 50), 0);
  // Times are multiplied by 200 / 100: 30 becomes 60 and 100 becomes 200. The first key's duration
  // takes the new length.
  EXPECT_EQ(show.RescaleKeyTimes(100, 200), 1);
  EXPECT_EQ(show.track.keys[1].time, 60);
  EXPECT_EQ(show.track.keys[2].time, 200);
  EXPECT_EQ(show.track.keys[0].duration, 200.0f);

  show.track.keys[0].centerX = 500;
  show.track.keys[0].width = 1000;
  show.track.keys[0].centerY = 400;
  show.track.keys[0].height = 750;
  // Each axis scales by its own ratio: 2000 / 1000 doubles centerX and width, while 800 / 800
  // leaves centerY and height.
  show.MatchMoves(0, 1000, 800, 2000, 800);
  EXPECT_EQ(show.track.keys[0].centerX, 1000);
  EXPECT_EQ(show.track.keys[0].width, 2000);
  EXPECT_EQ(show.track.keys[0].centerY, 400);
  EXPECT_EQ(show.track.keys[0].height, 750);
  // An old width of 0 allows no ratio, so the width stays 2000.
  show.MatchMoves(0, 0, 800, 10, 10);
  EXPECT_EQ(show.track.keys[0].width, 2000);
}

}  // namespace
}  // namespace vd
