/*
 * Checks the text and marks of the status panel without opening a window: the status line, the
 * camera readout and the choice of zoom mark. The status line starts with the frame rate, taken
 * from a global time scale in hundredths of a frame per second, and adds a piece for each option
 * that is on. The fixture sets that scale and puts the old one back.
 */
#include "Vellumdrifter/Main/StatusPanel.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Common/CrossPlatform/SettingsStore.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vdtest {
namespace {

class StatusLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vd::Settings().SetTextFromBytes("", 0);
    show = std::make_unique<vd::Show>();
    // Video colours are turned off so that the line starts as the frame rate alone; left on, they
    // would add "VS" to the expected texts.
    show->videoColors = false;
    savedScale = vd::timeScale;
    vd::timeScale = 2997;
  }
  void TearDown() override { vd::timeScale = savedScale; }
  std::unique_ptr<vd::Show> show;
  int32_t savedScale = 0;
};

TEST_F(StatusLineTest, PiecesInOrder) {
  EXPECT_EQ(vd::StatusLine(*show), "29.97 fps");
  vd::timeScale = 2500;
  EXPECT_EQ(vd::StatusLine(*show), "25.00 fps");
  show->draftRender = true;
  show->fieldSwap = true;
  show->blurFrames = 2;
  show->preBlur = 1;
  show->contrastBrightness = 52 | (50 << 8);
  show->videoColors = true;
  show->preparedPicture.Create(4, 4, 32);
  std::strcpy(show->soundTrack.path, "C:\\sound\\holiday.shot.wav");
  // The order is fixed whatever order the fields were set in. "Alpha" comes from the 32-bit
  // picture, and the sound name stops at its first dot.
  EXPECT_EQ(vd::StatusLine(*show),
            "25.00 fps / Draft Mode / Field order swapped / Motion Blur / Pre-Blur / Con / VS / Alpha / holiday");
}

// One step either side of 50 counts as neutral and two steps do not: 51 and 49 add nothing, while
// 52 or 48 in either value adds the single piece "Con".
TEST_F(StatusLineTest, ContrastAndBrightnessNearNeutralAddNothing) {
  struct Case {
    int contrast, brightness;
    bool con;
  } cases[] = {{51, 49, false}, {50, 50, false}, {52, 50, true}, {50, 48, true}, {49, 51, false}, {0, 50, true}};
  for (const Case& c : cases) {
    show->contrastBrightness = c.contrast | (c.brightness << 8);
    EXPECT_EQ(vd::StatusLine(*show) == "29.97 fps / Con", c.con) << c.contrast << "," << c.brightness;
  }
}

TEST_F(StatusLineTest, SoundTrackNameWithoutFolderOrExtension) {
  // A colon ends a folder just as a backslash does.
  std::strcpy(show->soundTrack.path, "D:music:take.one.wav");
  EXPECT_EQ(vd::StatusLine(*show), "29.97 fps / take");
  std::strcpy(show->soundTrack.path, "noext");
  EXPECT_EQ(vd::StatusLine(*show), "29.97 fps / noext");
  // A path that fills the whole field without a terminator is read to the field's end only.
  std::memset(show->soundTrack.path, 'a', sizeof show->soundTrack.path);
  EXPECT_EQ(vd::StatusLine(*show), "29.97 fps / " + std::string(sizeof show->soundTrack.path, 'a'));
}

TEST(CameraReadout, TruncatedTowardZero) {
  vd::KeyFrame camera;
  camera.centerX = 320.9f;
  camera.centerY = -12.7f;
  camera.width = 639.99f;
  camera.roll = -0.7f;
  camera.tiltY = 5.5f;
  camera.tiltX = -3.2f;
  vd::CameraReadout r = vd::ReadoutFor(camera);
  // Truncation differs from rounding down for negative values: -12.7 shows as -12, and a roll of
  // -0.7 shows as 0 without a sign. The rotation lists roll, then tiltY, then tiltX.
  EXPECT_EQ(r.position, "Pos   320,-12");
  EXPECT_EQ(r.width, "Wid  639");
  EXPECT_EQ(r.rotation, "Rot   0,5,-3");
  camera.centerX = 1e30f;  // a damaged record: saturated, never undefined
  EXPECT_EQ(vd::ReadoutFor(camera).position, "Pos   2147483647,-12");
}

// Full size and above select mark 0, and 0.1 and below mark 3. Values in between need an exact
// match, so 0.125 selects none (-1).
TEST(ZoomMarks, SelectedByScale) {
  struct Case {
    float scale;
    int mark;
  } cases[] = {{1.0f, 0}, {2.0f, 0}, {0.5f, 1}, {0.25f, 2}, {0.1f, 3}, {0.05f, 3}, {0.37f, -1}, {0.125f, -1}};
  for (const Case& c : cases) EXPECT_EQ(vd::SelectedZoomMark(c.scale), c.mark) << c.scale;
}

}  // namespace
}  // namespace vdtest
