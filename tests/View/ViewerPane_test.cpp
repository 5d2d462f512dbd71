/*
 * Checks the viewer pane: its place and height, what it draws, and how it answers keys, clicks and
 * activation. Expected pictures come from HostFramePixels, so the pane is held to the frame the
 * host would get for the same time. The fixture tests change the shared viewer, show, editor or
 * settings, send a message or call a drawing method, and then read back the headless surface, the
 * window info or a log. Settings, current time and the logs live outside the pane, so a test sets
 * or clears what it depends on first.
 */
#include "Vellumdrifter/View/ViewerPane.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Common/CrossPlatform/StandardDialogs.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "Vellumdrifter/TimeLine/Timecode.h"
#include "tests/View/ViewerFixture.h"

namespace vdtest {
namespace {

using vd::MakeRect;
using vd::Rect;

// The rate is in hundredths of a frame per second and the fraction is dropped: 3579545 × 100 /
// 3000 = 119318.17 gives 119318.
TEST(ViewerTiming, TicksPerFrame) {
  EXPECT_EQ(vd::TicksPerFrame(10000000, 2997), 333667);
  // 1000000000 × 100 does not fit in 32 bits, so this case fails if the product is formed in a
  // 32-bit type.
  EXPECT_EQ(vd::TicksPerFrame(1000000000, 2500), 40000000);
  EXPECT_EQ(vd::TicksPerFrame(3579545, 3000), 119318);
  // A frame rate of 0 or a counter slower than the frame rate still gives a usable frame.
  EXPECT_EQ(vd::TicksPerFrame(10000000, 0), 1000000000);
  // 10 × 100 / 2997 is 0.33, which would truncate to 0; the result is held at 1 instead.
  EXPECT_EQ(vd::TicksPerFrame(10, 2997), 1);
}

TEST_F(ViewerTest, MadeFromTheClockAndTheSettings) {
  EXPECT_EQ(viewer->playback.ticksPerFrame, kTicksPerFrame);
  EXPECT_EQ(vd::WindowSlot<vd::ViewerPane>::Live(), viewer.get());
  vd::headless::WindowInfo info;
  ASSERT_TRUE(vd::headless::GetWindowInfo(viewer->Handle(), info));
  EXPECT_EQ(info.title, "Viewer");
  EXPECT_TRUE(info.topmost);
  EXPECT_TRUE(info.visible);
  // Default placement over a 1024 × 768 editor: 220 wide, right edge 64 in from the editor's.
  EXPECT_EQ(info.windowRect.left, 764);
  EXPECT_EQ(info.windowRect.top, 80);
  // The right edge is held at 1024 - 64 = 960, so the width that remains is 960 - 764 = 196.
  EXPECT_EQ(info.windowRect.right, 960);
  // The height is worked out from that final width: 196 × 0.75 = 147 for the picture, 24 for the
  // bar, then the caption.
  EXPECT_EQ(info.windowRect.bottom, 80 + int(196 * 0.75f) + 24 + vd::CaptionHeight());
  EXPECT_FALSE(viewer->showTvSafe);

  // The old pane has to go first. Assigning a new one directly would construct it while the old
  // one still held the window slot. The settings are changed in between because the constructor
  // reads them.
  viewer.reset();
  EXPECT_EQ(vd::WindowSlot<vd::ViewerPane>::Live(), nullptr);
  vd::Settings().SetInt("ShowTVSafe", 1);
  vd::Settings().SetInt("DualScreenViewer", 1);
  vd::Settings().SetInt("ViewerLeft", 5000);
  viewer = std::make_unique<vd::ViewerPane>(*show, main.get());
  EXPECT_TRUE(viewer->showTvSafe);
  EXPECT_TRUE(viewer->dualScreen);
  ASSERT_TRUE(vd::headless::GetWindowInfo(viewer->Handle(), info));
  // Kept as it is, although it lies far outside the editor, because DualScreenViewer is set;
  // PlacementLimits shows the same value pulled back to 960 without it.
  EXPECT_EQ(info.windowRect.left, 5000);
}

// The bottom edge passed to MoveTo, 130, is ignored: the height is derived from the width of 300.
// At 16:9 that is 300 × 0.5625 = 168.75, cut to 168, and at 4:3 it is 225.
TEST_F(ViewerTest, HeightFollowsWidthAndPlaceIsRemembered) {
  show->SetAspectMode(vd::kAspect16x9);
  viewer->MoveTo(MakeRect(100, 120, 400, 130), false);
  Rect r;
  ASSERT_TRUE(viewer->WindowRect(r));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 400);
  EXPECT_EQ(r.bottom, 120 + 168 + 24 + vd::CaptionHeight());
  // Top, left and width are what the pane remembers; the height is not checked here since it
  // follows from the width and the aspect.
  EXPECT_EQ(vd::Settings().GetInt("ViewerTop", -1), 120);
  EXPECT_EQ(vd::Settings().GetInt("ViewerLeft", -1), 100);
  EXPECT_EQ(vd::Settings().GetInt("ViewerWidth", -1), 300);

  // A new aspect takes effect on the move message the aspect commands send.
  show->SetAspectMode(vd::kAspect4x3);
  // SetAspectMode alone does not resize the window; the pane recomputes its height while handling
  // the move message.
  viewer->HandleMessage(vd::msg::kMove, 0, 0);
  ASSERT_TRUE(viewer->WindowRect(r));
  EXPECT_EQ(r.bottom, 120 + 225 + 24 + vd::CaptionHeight());
}

// Places worked out from settings and editor rectangle alone, without a window. On a single
// screen, left and top stop 64 short of the editor's right and bottom edges and the right edge is
// cut there too, but a width of at least 80 wins: left 5000 becomes 960 and right becomes 960 + 80
// = 1040. With dual screens those far limits are lifted, while the lower limit of 32 for left and
// top stays. The bottom is simply the editor's.
TEST_F(ViewerTest, PlacementLimits) {
  struct Remembered {
    int32_t top, left, width;  // kUnset: not in the settings
  };
  // Must differ from any value the table stores, since a match means the key is not written at all
  // and the default applies.
  constexpr int32_t kUnset = -99999;
  const Rect small = MakeRect(0, 0, 1024, 768);
  struct Case {
    Remembered settings;
    bool dual;
    Rect editor;
    Rect expected;
  } cases[] = {
      {{kUnset, kUnset, kUnset}, false, small, MakeRect(764, 80, 960, 768)},
      {{kUnset, kUnset, kUnset}, false, MakeRect(0, 0, 2400, 1000), MakeRect(2060, 80, 2336, 1000)},
      {{kUnset, 5000, kUnset}, false, small, MakeRect(960, 80, 1040, 768)},
      {{kUnset, 5000, kUnset}, true, small, MakeRect(5000, 80, 5220, 768)},
      {{2000, kUnset, kUnset}, false, small, MakeRect(764, 704, 960, 768)},
      {{2000, kUnset, kUnset}, true, small, MakeRect(764, 2000, 984, 768)},
      {{5, -300, -7}, true, small, MakeRect(32, 32, 112, 768)},
      {{kUnset, 100, 10}, false, small, MakeRect(100, 80, 180, 768)},
      // Values from a hand-edited file cannot push the sums past what a coordinate holds.
      {{kUnset, INT32_MAX, INT32_MAX}, true, small, MakeRect(32767, 80, 65534, 768)},
  };
  for (const Case& c : cases) {
    // Each case replaces the settings text, so that a place stored by the case before it does not
    // leak in.
    vd::Settings().SetTextFromBytes("", 0);
    if (c.settings.top != kUnset) vd::Settings().SetInt("ViewerTop", c.settings.top);
    if (c.settings.left != kUnset) vd::Settings().SetInt("ViewerLeft", c.settings.left);
    if (c.settings.width != kUnset) vd::Settings().SetInt("ViewerWidth", c.settings.width);
    Rect r = vd::ViewerPlacement(c.editor, c.dual);
    SCOPED_TRACE(testing::Message() << c.settings.top << " " << c.settings.left << " " << c.settings.width
                                    << (c.dual ? " dual" : " single"));
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

// The insets are symmetric: a left of 15 pairs with a right of 320 - 15 = 305, and a top of 17
// with a bottom of 180 - 17 = 163. Right and bottom are exclusive, so the last pixel inside is one
// less.
TEST(ViewerTvSafe, InsetsOfTheSafeAreas) {
  vd::TvSafeArea a = vd::TvSafeAreaFor(320, 180);
  EXPECT_EQ(a.actionSafe.left, 15);
  EXPECT_EQ(a.actionSafe.top, 8);
  EXPECT_EQ(a.actionSafe.right, 305);
  EXPECT_EQ(a.actionSafe.bottom, 172);
  EXPECT_EQ(a.titleSafe.left, 30);
  EXPECT_EQ(a.titleSafe.top, 17);
  EXPECT_EQ(a.titleSafe.right, 290);
  EXPECT_EQ(a.titleSafe.bottom, 163);
  EXPECT_EQ(a.titleCorner, 32);
}

TEST_F(ViewerTest, TvSafeAreaDrawnOverTheFrame) {
  // A dark picture, and an aspect that gives a 320 × 180 picture area on the headless frame.
  std::memset(show->preparedPicture.Pixels(), 40, show->preparedPicture.RowBytes() * 300);
  show->aspect = 0.51f;
  viewer->MoveTo(MakeRect(100, 100, 420, 200), false);
  Rect area = viewer->PictureArea();
  // Asserted rather than expected, because the marks below are fixed coordinates that mean
  // something only for a 320 × 180 area.
  ASSERT_EQ(vd::RectWidth(area), 320);
  ASSERT_EQ(vd::RectHeight(area), 180);
  auto at = [&](int x, int y) { return vd::headless::PixelAt(ViewerSurface(), x, y); };
  const vd::Color white = vd::RgbColor(255, 255, 255);
  // Action safe: the outline's edges; title safe: the middles of its straight sides.
  const int marks[][2] = {{15, 90}, {304, 90}, {160, 8}, {160, 171}, {30, 90}, {289, 90}, {160, 17}, {160, 162}};

  // The pass without the overlay shows that none of the marks is white by itself, so white in the
  // second pass must come from the outlines.
  viewer->showTvSafe = false;
  viewer->Redraw(true);
  for (auto& m : marks) EXPECT_NE(at(m[0], m[1]), white) << m[0] << "," << m[1];
  viewer->showTvSafe = true;
  viewer->Redraw(true);
  for (auto& m : marks) EXPECT_EQ(at(m[0], m[1]), white) << m[0] << "," << m[1];
  // The neighbours on both sides of the left edge stay dark, so the outline is one pixel thick;
  // 305 is the exclusive right edge and lies just outside.
  EXPECT_NE(at(14, 90), white);
  EXPECT_NE(at(16, 90), white);
  EXPECT_NE(at(305, 90), white);
  // The title-safe corner is rounded: its bounding corner stays dark.
  EXPECT_NE(at(30, 17), white);
}

// Each case changes the show, sends the move message so that the pane takes up the new aspect, and
// seeks to 17 before drawing. Redraw(true) must then match the host frame pixel for pixel, with
// one thread or two.
TEST_F(ViewerTest, FrameIsTheHostFrameForTheStageCamera) {
  struct Case {
    int32_t aspectMode;
    bool draft;
    bool roll;
    bool twoThreads;
  } cases[] = {{7500, false, false, false}, {5625, false, false, true}, {7500, true, false, false},
               {7500, false, true, false}, {7500, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aspectMode << " draft " << c.draft << " roll " << c.roll);
    show->SetAspectMode(c.aspectMode);
    show->draftRender = c.draft;
    vd::multiProcess = c.twoThreads;
    show->track.keys[1].roll = c.roll ? 25.0f : 0.0f;
    show->track.keys[1].tiltY = c.roll ? 10.0f : 0.0f;
    // The flag goes with the angles set on key 1, so that cases with roll use rotation and the
    // others do not inherit it from an earlier round.
    show->preparedPicture.useRotation = c.roll;
    viewer->HandleMessage(vd::msg::kMove, 0, 0);
    vd::Seek(*show, 17, false);
    viewer->Redraw(true);
    EXPECT_EQ(PicturePixels(), HostFramePixels(17));
    // The quick path is another sampler: drawn, but not the host's frame.
    if (!c.roll && !c.draft) {
      viewer->Redraw(false);
      EXPECT_NE(PicturePixels(), HostFramePixels(17));
    }
  }
}

TEST_F(ViewerTest, WithoutAStageNothingIsDrawn) {
  vd::headless::FillSurface(ViewerSurface(), vd::RgbColor(1, 2, 3));
  editor.hasStage = false;
  viewer->Redraw(true);
  // ASSERT stops at the first changed pixel instead of logging a failure for every pixel of the
  // picture.
  for (vd::Color c : PicturePixels()) ASSERT_EQ(c, vd::RgbColor(1, 2, 3));
}

// One Paint lays out the controls, draws the bar and timecode, and draws the frame. Positions are
// measured from the client bottom h: the bar takes the last 24 rows, and the row h - 25 above it
// is the black separator.
TEST_F(ViewerTest, PaintDrawsBarTimecodeAndFrame) {
  vd::currentTime = 12;
  vd::Seek(*show, 12, false);
  vd::headless::TextLog().clear();
  viewer->Paint();
  Rect client;
  ASSERT_TRUE(viewer->ClientRect(client));
  int h = client.bottom;
  EXPECT_EQ(viewer->backButton.Bounds().left, 4);
  EXPECT_EQ(viewer->backButton.Bounds().top, h - 21);
  EXPECT_EQ(viewer->backButton.Bounds().bottom, h - 2);
  EXPECT_EQ(viewer->stopButton.Bounds().left, 28);
  EXPECT_EQ(viewer->playButton.Bounds().left, 52);
  EXPECT_EQ(viewer->keyButton.Bounds().left, 161);
  EXPECT_EQ(viewer->timecodeBox.left, 76);
  EXPECT_EQ(viewer->timecodeBox.right, 156);
  EXPECT_EQ(viewer->timecodeBox.bottom, h - 2);
  // The bar is grey, the row between picture and bar black.
  EXPECT_EQ(vd::headless::PixelAt(ViewerSurface(), 70, h - 1), vd::RgbColor(128, 128, 128));
  EXPECT_EQ(vd::headless::PixelAt(ViewerSurface(), 70, h - 25), vd::RgbColor(0, 0, 0));
  EXPECT_EQ(PicturePixels(), HostFramePixels(12));

  char expected[vd::kTimecodeSize];
  vd::FormatTimecode(expected, 12, false);
  ASSERT_FALSE(vd::headless::TextLog().empty());
  const auto& t = vd::headless::TextLog().back();
  EXPECT_EQ(t.text, expected);
  // The middle of the timecode box: (76 + 156) / 2 = 116.
  EXPECT_EQ(t.x, 116);
  EXPECT_EQ(t.y, h - 2 - 17);
  EXPECT_EQ(t.align, 6);
  EXPECT_TRUE(t.opaque);
  EXPECT_EQ(t.fontSize, 12);
}

TEST_F(ViewerTest, StepOneFrameDrawsTheHostFrame) {
  vd::currentTime = 5;
  vd::Seek(*show, 5, false);
  // A flat fill wipes the picture, so that only drawing done by StepOneFrame itself can make the
  // pixels match.
  vd::headless::FillSurface(ViewerSurface(), vd::RgbColor(9, 9, 9));
  vd::headless::TextLog().clear();
  vd::StepOneFrame(*show, 1);
  EXPECT_EQ(vd::currentTime, 6);
  EXPECT_EQ(PicturePixels(), HostFramePixels(6));
  char expected[vd::kTimecodeSize];
  vd::FormatTimecode(expected, 6, false);
  ASSERT_FALSE(vd::headless::TextLog().empty());
  EXPECT_EQ(vd::headless::TextLog().back().text, expected);

  // Stepping back from 0 stays at 0, yet the frame is still drawn: the surface held frame 6 until
  // now.
  vd::currentTime = 0;
  vd::StepOneFrame(*show, -1);
  EXPECT_EQ(vd::currentTime, 0);
  EXPECT_EQ(PicturePixels(), HostFramePixels(0));
}

TEST_F(ViewerTest, KeysGoToTheEditorCloseQuitsAndInactiveHides) {
  main->seen.clear();
  viewer->HandleMessage(vd::msg::kKeyDown, 80, 0);
  // Key 16 is kept from the editor, which is why three messages go in and only two arrive.
  viewer->HandleMessage(vd::msg::kKeyDown, 16, 0);
  viewer->HandleMessage(vd::msg::kChar, 'p', 0);
  ASSERT_EQ(main->seen.size(), 2u);
  EXPECT_EQ(main->seen[0].message, vd::msg::kKeyDown);
  EXPECT_EQ(main->seen[0].wParam, 80u);
  EXPECT_EQ(main->seen[1].message, vd::msg::kChar);

  vd::headless::WindowInfo info;
  viewer->HandleMessage(vd::msg::kActivateApp, 0, 0);
  ASSERT_TRUE(vd::headless::GetWindowInfo(viewer->Handle(), info));
  EXPECT_FALSE(info.visible);
  viewer->HandleMessage(vd::msg::kActivateApp, 1, 0);
  ASSERT_TRUE(vd::headless::GetWindowInfo(viewer->Handle(), info));
  EXPECT_TRUE(info.visible);

  // Queued events are taken out first; otherwise the WaitMessage after the close could return one
  // of them instead of reporting the quit.
  while (vd::headless::PendingEvents()) {
    vd::Message m;
    if (!vd::WaitMessage(m)) break;
  }
  viewer->HandleMessage(vd::msg::kClose, 0, 0);
  vd::Message m;
  EXPECT_FALSE(vd::WaitMessage(m));
  EXPECT_EQ(vd::QuitCode(), 0);
}

TEST_F(ViewerTest, KeyButtonSetsAKeyAndCancelsDrags) {
  // Paint gives the button its bounds, which the click coordinates below are taken from.
  viewer->Paint();
  vd::currentTime = 12;
  editor.camera.centerX = 222;
  vd::Rect b = viewer->keyButton.Bounds();
  viewer->HandleMessage(vd::msg::kLButtonDown, 0, vd::PackMouse(b.left + 5, b.top + 5));
  EXPECT_EQ(viewer->keyButton.State(), vd::BitmapButton::kPressed);
  viewer->HandleMessage(vd::msg::kLButtonUp, 0, vd::PackMouse(b.left + 5, b.top + 5));
  EXPECT_EQ(viewer->keyButton.State(), vd::BitmapButton::kNormal);
  EXPECT_TRUE(stage->Saw(vd::msgCancelDrag));
  // Three keys with the new one at index 1 show that it was inserted in its place by time, not
  // appended. Its centre comes from the editor's camera as set above, not from the track.
  ASSERT_EQ(show->track.keyCount, 3);
  EXPECT_EQ(show->track.keys[1].time, 12);
  EXPECT_EQ(show->track.keys[1].centerX, 222);
}

TEST_F(ViewerTest, DoubleClickOnTheTimecodeAsksForATime) {
  viewer->Paint();
  vd::currentTime = 4;
  char typed[vd::kTimecodeSize];
  vd::FormatTimecode(typed, 21, false);
  vd::headless::ResetStandardDialogs();
  // The answer is queued before either click. The first click at x = 60 is left of the box (76 to
  // 156) and must not use it up, so it is still there for the click at 100.
  vd::AnswerNextPrompt(typed);
  // Clicks off the box ask nothing.
  viewer->HandleMessage(vd::msg::kLButtonDblClk, 0, vd::PackMouse(60, viewer->timecodeBox.top + 3));
  EXPECT_TRUE(vd::headless::PromptLog().empty());
  viewer->HandleMessage(vd::msg::kLButtonDblClk, 0, vd::PackMouse(100, viewer->timecodeBox.top + 3));
  ASSERT_EQ(vd::headless::PromptLog().size(), 1u);
  const auto& p = vd::headless::PromptLog()[0];
  EXPECT_EQ(p.caption, "Timecode");
  EXPECT_EQ(p.line1, "Type Timecode");
  char proposed[vd::kTimecodeSize];
  vd::FormatTimecode(proposed, 4, false);
  EXPECT_EQ(p.proposed, proposed);
  int32_t expected = 4;
  // The expected time goes through the same parser the text is meant for, so the check does not
  // rest on 21 surviving the trip through text.
  vd::ParseTimecode(expected, typed);
  EXPECT_EQ(vd::currentTime, expected);
  vd::headless::ResetStandardDialogs();
}

}  // namespace
}  // namespace vdtest
