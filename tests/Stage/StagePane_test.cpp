#include "Vellumdrifter/Stage/StagePane.h"

#include <algorithm>
#include <cstring>

#include "Common/CrossPlatform/Cursors.h"
#include "Common/CrossPlatform/Events.h"
#include "Stage/StageFixture.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Stage/StageConstants.h"

namespace vd {
namespace {

using namespace stage;
using vdtest::kBlack;
using vdtest::kPictureGrey;
using vdtest::kYellow;
using vdtest::StageTest;
using vdtest::TestPane;

constexpr Color kGreyBackground = 0xC0C0C0, kGridGrey = 0xA0A0A0;

TEST_F(StageTest, MadeInsideTheEditorWindowFromTheSettings) {
  ASSERT_EQ(WindowSlot<StagePane>::Live(), stage.get());
  headless::WindowInfo info;
  ASSERT_TRUE(headless::GetWindowInfo(stage->Handle(), info));
  // Arrow width 16 all round, caption 18 and menu 20 at the top, 84 for the timeline below.
  EXPECT_EQ(info.windowRect.left, 16);
  EXPECT_EQ(info.windowRect.top, 16 + 38);
  EXPECT_EQ(info.windowRect.right, 1264);
  EXPECT_EQ(info.windowRect.bottom, 1024 - 16 - 84);
  EXPECT_EQ(info.hBar.max, 4096);
  EXPECT_EQ(info.vBar.page, 1024 - 16 - 84 - 54);
  EXPECT_TRUE(info.visible);
  EXPECT_FLOAT_EQ(stage->scale, 0.5f);
  EXPECT_EQ(stage->camera.centerX, 400.0f);
  EXPECT_EQ(stage->dragMode, 0);
  stage.reset();
  EXPECT_EQ(WindowSlot<StagePane>::Live(), nullptr);

  // Settings as stored, and a hand-written zoom of 0 that would divide drags by zero.
  for (auto [text, scale, centred] : {std::tuple{"StageScale=25\r\nCenterPic=1\r\nShowCameraPath=1\r\n", 0.25f, true},
                                      std::tuple{"StageScale=10\r\n", 0.1f, false},
                                      std::tuple{"StageScale=0\r\n", 0.5f, false},
                                      std::tuple{"StageScale=-20\r\n", 0.5f, false}}) {
    const std::string all = std::string("[") + ApplicationName() + "]\r\n" + text;
    Settings().SetTextFromBytes(all.data(), all.size());
    StagePane s(*show, editor.get());
    EXPECT_EQ(s.scale, scale) << text;
    EXPECT_EQ(s.centrePicture, centred) << text;
    EXPECT_EQ(s.showPath, centred) << text;
  }
}

TEST_F(StageTest, ZoomSteps) {
  struct Case {
    float from, in, out;
  } cases[] = {{0.1f, 0.25f, 0.1f}, {0.125f, 0.25f, 0.1f}, {0.25f, 0.5f, 0.1f}, {0.5f, 1.0f, 0.25f}, {1.0f, 1.0f, 0.5f}};
  for (const Case& c : cases) {
    EXPECT_EQ(StageZoomIn(c.from), c.in) << c.from;
    EXPECT_EQ(StageZoomOut(c.from), c.out) << c.from;
  }
}

TEST_F(StageTest, PaintsPictureBackgroundAndFrame) {
  stage->Paint();
  EXPECT_EQ(At(10, 10), kPictureGrey);
  EXPECT_EQ(At(399, 299), kPictureGrey);  // the picture is 400 x 300 at zoom 0.5
  EXPECT_EQ(At(401, 5), kGreyBackground);
  EXPECT_EQ(At(408, 5), kGridGrey);  // x = 17 * 24
  EXPECT_EQ(At(5, 312), kGridGrey);  // y = 13 * 24
  EXPECT_EQ(At(5, 313), kGreyBackground);
  // The frame's top edge at y = 114: black, with a yellow rim of one pixel each side.
  EXPECT_EQ(At(200, 112), kPictureGrey);
  EXPECT_EQ(At(200, 113), kYellow);
  EXPECT_EQ(At(200, 114), kBlack);
  EXPECT_EQ(At(200, 115), kYellow);
  EXPECT_EQ(At(200, 116), kPictureGrey);
  // The right edge at x = 250, and the cross's vertical arm at x = 200 (arms of 6).
  EXPECT_EQ(At(249, 150), kYellow);
  EXPECT_EQ(At(250, 150), kBlack);
  EXPECT_EQ(At(251, 150), kYellow);
  EXPECT_EQ(At(200, 146), kBlack);
  EXPECT_EQ(At(199, 146), kYellow);
  EXPECT_EQ(At(200, 141), kPictureGrey);
  // The roll marker around (158, 121).
  EXPECT_EQ(At(158, 121), kPictureGrey);
  EXPECT_EQ(At(154, 121), kBlack);
  EXPECT_GE(link.statusPanels, 1);
  EXPECT_EQ(link.lastStatus.centerX, 400.0f);
  headless::WindowInfo info;
  headless::GetWindowInfo(stage->Handle(), info);
  EXPECT_TRUE(info.hBar.shown && info.vBar.shown);
}

TEST_F(StageTest, ReducedPictureIsAveragedUprightAndMadeOnce) {
  // Columns alternating black and white, and the top rows red: at zoom 0.5 every stage pixel
  // is the average of two columns, mid grey, where a stretch would keep one of them.
  PixelBuffer& p = show->preparedPicture;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      uint8_t* px = p.Row(y) + x * 3;
      const bool top = y >= p.Height() - 20;
      const uint8_t v = x % 2 ? 255 : 0;
      px[0] = top ? 0 : v;
      px[1] = top ? 0 : v;
      px[2] = top ? 255 : v;
    }
  stage->camera.centerX = -1000;  // keep the frame off the picture
  stage->Paint();
  for (int x : {0, 1, 100, 201, 398, 399})
    for (int y : {12, 150, 299}) {
      const int v = int(At(x, y) & 0xFF);
      EXPECT_GE(v, 0x70) << x << "," << y;
      EXPECT_LE(v, 0x90) << x << "," << y;
      EXPECT_EQ(At(x, y), (At(x, y) & 0xFF) * 0x010101u) << x << "," << y;
    }
  EXPECT_EQ(At(100, 5), 0x0000FFu);  // the top rows stay at the top
  EXPECT_EQ(At(0, 0), 0x0000FFu);
  EXPECT_EQ(At(399, 0), 0x0000FFu);
  EXPECT_EQ(At(400, 150), kGreyBackground);
  // A changed picture or zoom makes a new copy.
  FillPicture(0, 255, 0);
  stage->Paint();
  EXPECT_EQ(At(100, 100), 0x00FF00u);
  stage->scale = 0.25f;
  stage->Paint();
  EXPECT_EQ(At(199, 149), 0x00FF00u);
  EXPECT_EQ(At(201, 100), kGreyBackground);
  // At full size the picture itself is drawn.
  stage->scale = 1.0f;
  stage->Paint();
  EXPECT_EQ(At(799, 599), 0x00FF00u);
}

TEST_F(StageTest, CentredPictureWiderThanTheWindowStartsAtTheLeftEdge) {
  show->preparedPicture.Create(3000, 600, 24);
  FillPicture(0x80, 0x80, 0x80);
  stage->centrePicture = true;
  stage->Paint();
  // 1500 x 300 on a stage of 1248 x 870: no room across, (870 - 300) / 2 = 285 down.
  EXPECT_EQ(stage->offsetX, 0);
  EXPECT_EQ(stage->offsetY, 285);
  EXPECT_EQ(At(0, 285), kPictureGrey);
  EXPECT_EQ(At(5, 284), kGreyBackground);
  EXPECT_EQ(At(5, 264), kGridGrey);
  // The frame follows the picture down: its top edge at 285 + 114.
  EXPECT_EQ(At(200, 285 + 114), kBlack);
  // Narrow enough to fit, it is centred across too; without centring it is back at 0.
  show->preparedPicture.Create(800, 600, 24);
  stage->Paint();
  EXPECT_EQ(stage->offsetX, (1248 - 400) / 2);
  stage->centrePicture = false;
  stage->Paint();
  EXPECT_EQ(stage->offsetX, 0);
  EXPECT_EQ(stage->offsetY, 0);
}

TEST_F(StageTest, RubberBandErasesItselfExactly) {
  // A picture of many colours, so that every inverted pixel differs from the one under it.
  PixelBuffer& p = show->preparedPicture;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      uint8_t* px = p.Row(y) + x * 3;
      px[0] = uint8_t(x * 7);
      px[1] = uint8_t(y * 5);
      px[2] = uint8_t(x + y);
    }
  stage->Paint();
  const std::vector<Color> painted = Snapshot();
  Mouse(msg::kLButtonDown, 200, 150);
  ASSERT_EQ(stage->dragMode, kZoneMove);
  const std::vector<Color> band = Snapshot();
  EXPECT_NE(band, painted);
  EXPECT_EQ(At(200, 114), 0xFFFFFFu);  // the black line inverted
  // Out and back: the band at the old place is erased and drawn again at the same place.
  Mouse(msg::kMouseMove, 260, 190);
  Mouse(msg::kMouseMove, 200, 150);
  EXPECT_EQ(Snapshot(), band);
  // Drawing it once more leaves the painted stage exactly.
  SurfaceHandle s = TakeSurface(*stage);
  SetCurrentSurface(s);
  stage->DrawCameraFrame(true);
  GiveBackSurface(*stage, s);
  EXPECT_EQ(Snapshot(), painted);
}

TEST_F(StageTest, PressOutsideEveryZoneChangesNothing) {
  stage->Paint();
  const std::vector<Color> painted = Snapshot();
  const KeyFrame before = stage->camera;
  Drag(400, 400, 450, 420);
  EXPECT_EQ(stage->dragMode, 0);
  EXPECT_EQ(Snapshot(), painted);
  EXPECT_EQ(std::memcmp(&before, &stage->camera, sizeof before), 0);
  EXPECT_EQ(show->KeyCount(), 1);
}

TEST_F(StageTest, MoveDragStoresTheKeyWhereItEnded) {
  show->autoAddKey = true;
  currentTime = 100;
  Mouse(msg::kLButtonDown, 205, 150);
  Mouse(msg::kMouseMove, 235, 170);
  EXPECT_EQ(CurrentCursorShape(), kCursorMove);
  // anchor 205 - 200: the centre goes to (230, 170) on the stage, (460, 340) in the picture.
  EXPECT_EQ(stage->camera.centerX, 460.0f);
  EXPECT_EQ(stage->camera.centerY, 340.0f);
  EXPECT_EQ(link.lastStatus.centerX, 460.0f);
  Mouse(msg::kLButtonUp, 235, 170);
  EXPECT_EQ(stage->dragMode, 0);
  ASSERT_EQ(show->KeyCount(), 2);
  KeyFrame key;
  show->GetKey(1, key);
  EXPECT_EQ(key.time, 100);
  EXPECT_EQ(key.centerX, 460.0f);
  EXPECT_EQ(key.centerY, 340.0f);
  // Without auto-add the camera moves but no key is stored.
  show->autoAddKey = false;
  currentTime = 200;
  Drag(230, 170, 240, 170);
  EXPECT_EQ(stage->camera.centerX, 480.0f);
  EXPECT_EQ(show->KeyCount(), 2);
}

TEST_F(StageTest, ShiftMoveKeepsToTheAxisOfTheLargerDistance) {
  show->autoAddKey = false;
  Mouse(msg::kLButtonDown, 205, 150, kShiftHeld);
  Mouse(msg::kMouseMove, 235, 160, kShiftHeld);  // 35 across, 10 down from the pressed centre
  EXPECT_EQ(stage->camera.centerX, 460.0f);
  EXPECT_EQ(stage->camera.centerY, 300.0f);
  Mouse(msg::kMouseMove, 210, 200, kShiftHeld);  // 10 across, 50 down
  EXPECT_EQ(stage->camera.centerX, 400.0f);
  EXPECT_EQ(stage->camera.centerY, 400.0f);
  Mouse(msg::kMouseMove, 240, 180);  // Shift let go: both axes
  EXPECT_EQ(stage->camera.centerX, 470.0f);
  EXPECT_EQ(stage->camera.centerY, 360.0f);
  Mouse(msg::kLButtonUp, 240, 180);
}

TEST_F(StageTest, RollAndTiltDragsFromTheTopLeftCorner) {
  show->autoAddKey = false;
  show->preparedPicture.useRotation = false;
  // Two pixels a degree from the top-left corner at (151, 114).
  Drag(151, 114, 171, 130);
  EXPECT_EQ(stage->camera.roll, 10.0f);
  EXPECT_TRUE(show->preparedPicture.useRotation);
  EXPECT_EQ(stage->camera.centerX, 400.0f);
  // Shift sets the roll to 0 at the first movement.
  stage->camera.roll = 0;
  stage->camera.roll = 0;
  Mouse(msg::kLButtonDown, 151, 114);
  stage->camera.roll = 15;
  Mouse(msg::kMouseMove, 190, 114, kShiftHeld);
  EXPECT_EQ(stage->camera.roll, 0.0f);
  Mouse(msg::kLButtonUp, 190, 114);

  // Ctrl (or the extra button) tilts: tiltX without Shift, tiltY with it.
  show->preparedPicture.useRotation = false;
  Drag(151, 114, 191, 114, kCtrlHeld);
  EXPECT_EQ(stage->camera.tiltX, 20.0f);
  EXPECT_EQ(stage->camera.tiltY, 0.0f);
  EXPECT_TRUE(show->preparedPicture.useRotation);
  const FrameShape f = FrameGeometry(stage->camera, stage->View());
  Drag(f.corners[0].x, f.corners[0].y, f.corners[0].x - 30, f.corners[0].y, kExtraButtonHeld | kShiftHeld);
  EXPECT_EQ(stage->camera.tiltY, -15.0f);
  EXPECT_EQ(stage->camera.tiltX, 20.0f);
  // Beyond 180 pixels the angle stays at 90 either way; the pressed angle counts.
  const FrameShape g = FrameGeometry(stage->camera, stage->View());
  Mouse(msg::kLButtonDown, g.corners[0].x, g.corners[0].y, kCtrlHeld);
  ASSERT_EQ(stage->dragMode, kZoneTilt);
  Mouse(msg::kMouseMove, g.corners[0].x + 200, g.corners[0].y, kCtrlHeld);
  EXPECT_EQ(CurrentCursorShape(), kCursorTilt);
  EXPECT_EQ(stage->camera.tiltX, 90.0f);
  Mouse(msg::kMouseMove, g.corners[0].x - 250, g.corners[0].y, kCtrlHeld);
  EXPECT_EQ(stage->camera.tiltX, -90.0f);
  Mouse(msg::kLButtonUp, 0, 0);
}

TEST_F(StageTest, ResizeKeepsTheCentreAndTurnsWithTheRoll) {
  show->autoAddKey = false;
  Drag(250, 187, 270, 190);  // bottom-right corner; 70 right of the centre
  EXPECT_EQ(stage->camera.width, 280.0f);
  EXPECT_EQ(stage->camera.centerX, 400.0f);
  EXPECT_EQ(stage->camera.centerY, 300.0f);
  // Rolled a quarter turn, the frame's width runs down the screen.
  stage->camera.width = 200;
  stage->camera.roll = 90;
  ASSERT_EQ(stage->HitZone(237, 200, 0), kZoneResize);
  Mouse(msg::kLButtonDown, 237, 200);
  Mouse(msg::kMouseMove, 200, 250);
  EXPECT_EQ(CurrentCursorShape(), kCursorResize);
  EXPECT_EQ(stage->camera.width, 400.0f);
  Mouse(msg::kLButtonUp, 200, 250);
}

TEST_F(StageTest, CursorFollowsTheZones) {
  stage->showPath = true;
  struct Case {
    int x, y;
    uintptr_t modifiers;
    int shape;
  } cases[] = {{200, 150, 0, kCursorMove},  {250, 187, 0, kCursorResize}, {151, 114, 0, kCursorRoll},
               {151, 114, kCtrlHeld, kCursorTilt}, {400, 400, 0, kCursorNoZone},
               {205, 155, 0, kCursorMove}};
  for (const Case& c : cases) {
    Mouse(msg::kMouseMove, c.x, c.y, c.modifiers);
    EXPECT_EQ(CurrentCursorShape(), c.shape) << c.x << "," << c.y;
  }
  // A key point outside the frame shows the cross.
  KeyFrame key;
  show->GetKey(0, key);
  key.centerX = 700;
  key.centerY = 500;
  show->SetKey(0, key);
  Mouse(msg::kMouseMove, 356, 243);
  EXPECT_EQ(CurrentCursorShape(), kCursorKeyPoint);
  stage->showPath = false;
  Mouse(msg::kMouseMove, 356, 243);
  EXPECT_EQ(CurrentCursorShape(), kCursorNoZone);
}

TEST_F(StageTest, CancelDragAbandonsTheDragWithoutRedrawing) {
  show->autoAddKey = true;
  Mouse(msg::kLButtonDown, 200, 150);
  const std::vector<Color> band = Snapshot();
  stage->HandleMessage(msgCancelDrag, 0, 0);
  EXPECT_EQ(stage->dragMode, 0);
  EXPECT_EQ(Snapshot(), band);
  Mouse(msg::kMouseMove, 250, 150);
  Mouse(msg::kLButtonUp, 250, 150);
  EXPECT_EQ(stage->camera.centerX, 400.0f);
  KeyFrame key;
  show->GetKey(0, key);
  EXPECT_EQ(key.centerX, 400.0f);
}

TEST_F(StageTest, NudgeKeys) {
  struct Case {
    int key;
    bool ctrl;
    float width;  // before
    float x, y, w;  // after
  } cases[] = {
      {kKeyPageUp, false, 200, 400, 300, 201},   {kKeyPageUp, true, 200, 400, 300, 800},  // 600 / 0.75
      {kKeyPageDown, false, 200, 400, 300, 199}, {kKeyPageDown, true, 200, 400, 300, 800},
      {kKeyPageDown, false, 4.5f, 400, 300, 4},  {kKeyPageDown, false, 3, 400, 300, 4},
      {kKeyLeft, false, 200, 399, 300, 200},     {kKeyLeft, true, 200, 100, 300, 200},
      {kKeyUp, false, 200, 400, 299, 200},       {kKeyUp, true, 200, 400, 75, 200},
      {kKeyRight, false, 200, 401, 300, 200},    {kKeyRight, true, 200, 700, 300, 200},
      {kKeyDown, false, 200, 400, 301, 200},     {kKeyDown, true, 200, 400, 525, 200},
      {kKeyHome, true, 200, 400, 300, 200},
  };
  for (const Case& c : cases) {
    stage->camera.centerX = c.key == kKeyHome ? 10 : 400;
    stage->camera.centerY = c.key == kKeyHome ? 20 : 300;
    stage->camera.width = c.width;
    headless::SetKeyState(kKeyCtrl, c.ctrl);
    const int panels = link.statusPanels;
    Send(msg::kKeyDown, uintptr_t(c.key));
    SCOPED_TRACE(testing::Message() << "key " << c.key << (c.ctrl ? " with Ctrl" : ""));
    EXPECT_EQ(stage->camera.centerX, c.x);
    EXPECT_EQ(stage->camera.centerY, c.y);
    EXPECT_EQ(stage->camera.width, c.w);
    EXPECT_GT(link.statusPanels, panels);  // repainted
  }
  EXPECT_EQ(show->KeyCount(), 1);  // no key stored
  EXPECT_TRUE(KeysSeen().empty());
}

TEST_F(StageTest, OtherKeysAndCharactersGoToTheEditorWindow) {
  headless::SetKeyState(kKeyCtrl, false);
  stage->camera.centerX = 10;
  Send(msg::kKeyDown, kKeyHome);
  Send(msg::kKeyDown, kKeyShift);  // Shift alone: nobody's
  Send(msg::kKeyDown, 'A');
  Send(msg::kChar, 'z');
  EXPECT_EQ(stage->camera.centerX, 10.0f);
  EXPECT_EQ(KeysSeen(), (std::vector<uint32_t>{msg::kKeyDown, msg::kKeyDown, msg::kChar}));
  // Without an editor window they are dropped.
  link.main = nullptr;
  Send(msg::kKeyDown, 'A');
  EXPECT_EQ(KeysSeen().size(), 3u);
}

TEST_F(StageTest, PathKeyPointClickSeeksToTheKey) {
  KeyFrame key;
  show->GetKey(0, key);
  key.pictureStart = 10;
  show->SetKey(0, key);
  key.centerX = 1200;
  key.centerY = 900;
  key.width = 300;
  key.time = 50;
  show->SetKey(1, key);
  show->track.keyCount = 2;
  stage->showPath = true;
  stage->Paint();
  // The key at (600, 450) on the stage; the path runs from (200, 150) to it.
  EXPECT_EQ(At(597, 450), 0x0000FFu);  // the red key point's left edge
  EXPECT_EQ(At(596, 450), kGreyBackground);
  int yellow = 0;
  for (int y = 295; y <= 305; ++y) yellow += At(400, y) == 0x00FFFFu;
  EXPECT_GE(yellow, 1);  // the path crosses the middle
  // Scrolled 60 to the right, the point is at (540, 450) on the screen.
  headless::SetScrollTrack(stage->Handle(), false, 60);
  Send(msg::kHScroll, scroll::kThumbTrack);
  ASSERT_EQ(stage->HorzScrollPos(), 60);
  Mouse(msg::kLButtonUp, 600, 450);  // where it was: nothing
  EXPECT_EQ(currentTime, 0);
  Mouse(msg::kLButtonUp, 545, 446);
  EXPECT_EQ(currentTime, 60);
  EXPECT_EQ(stage->camera.centerX, 1200.0f);  // the document's seek put the key's camera here
  stage->showPath = false;
  currentTime = 0;
  Mouse(msg::kLButtonUp, 545, 446);
  EXPECT_EQ(currentTime, 0);
}

TEST_F(StageTest, RightClickOnTheFrameOpensTheShortOptions) {
  TestPane viewer(nullptr, frame::kPopup, 100, 100);
  link.viewer = &viewer;
  viewer.Show(0);
  stage->camera.ease = 1300;  // a speed the form cannot show
  stage->camera.centerX = 400.75f;
  // The form opens at (200 + 100 - 250, 150 + 30) = (50, 180); o = 114. Type a new width.
  const int x = 50, y = 180, o = 114;
  headless::PostMouse(stage->Handle(), msg::kRButtonUp, 200, 150);
  headless::PostMouse(stage->Handle(), msg::kLButtonDown, x + o + 20, y + 36 + 40 + 8);
  headless::PostMouse(stage->Handle(), msg::kLButtonUp, x + o + 20, y + 36 + 40 + 8);
  headless::PostText("321");
  headless::PostMouse(stage->Handle(), msg::kLButtonDown, x + 2 * o + 16 - 30, y + 36 + 80 + 8);  // OK
  Pump();
  EXPECT_EQ(stage->camera.width, 321.0f);
  EXPECT_EQ(stage->camera.centerX, 400.0f);  // read back as typed numbers
  EXPECT_EQ(stage->camera.ease, 1300.0f);
  EXPECT_EQ(show->KeyCount(), 1);
  KeyFrame key;
  show->GetKey(0, key);
  EXPECT_EQ(key.width, 200.0f);  // no key stored
  headless::WindowInfo info;
  headless::GetWindowInfo(viewer.Handle(), info);
  EXPECT_TRUE(info.visible);  // shown again afterwards
  EXPECT_EQ(At(x + 4, y + 30), kPictureGrey);  // repainted over the form

  // Cancelled, the camera stays; away from the frame nothing opens.
  headless::PostMouse(stage->Handle(), msg::kRButtonUp, 200, 150);
  headless::PostEvent(nullptr, msg::kKeyDown, 27);
  Pump();
  EXPECT_EQ(stage->camera.width, 321.0f);
  const size_t keysBefore = KeysSeen().size();
  headless::PostMouse(stage->Handle(), msg::kRButtonUp, 500, 400);
  headless::PostEvent(stage->Handle(), msg::kKeyDown, 13);
  Pump();
  EXPECT_GT(KeysSeen().size(), keysBefore);  // no form took the Enter: it reached the editor
}

TEST_F(StageTest, CloseEndsTheEditorsLoop) {
  Send(msg::kClose);
  Message m;
  EXPECT_FALSE(WaitMessage(m));
  EXPECT_EQ(QuitCode(), 0);
}

}  // namespace
}  // namespace vd
