/*
 * Runs the menu's toggle, ease, aspect and zoom commands through the open editor and checks what
 * each one leaves behind: the value in the show or pane, the check mark, the stored setting and,
 * for the toggles, the repaint. Repaints are found by filling a pane with a marker colour before
 * the command and looking for its loss afterwards. Check marks are read as a fresh copy after each
 * command.
 */
#include "Vellumdrifter/Main/ToggleCommands.h"

#include <map>

#include "Common/CrossPlatform/native/HeadlessMenus.h"
#include "Main/EditorFixture.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/TimeLine/TimelineGeometry.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vdtest {
namespace {

using ToggleCommandsTest = EditorTest;

// A window's client surface marked so that a repaint shows as the mark gone.
constexpr vd::Color kMark = 0x00FF00FF;
// Null is accepted because the table of panes has an empty entry for commands that need no
// repaint.
void Mark(vd::WindowBase* w) {
  if (w) vd::headless::FillSurface(vd::headless::ClientSurface(w->Handle()), kMark);
}
// Looks at every seventh pixel in both directions and stops at the first one without the mark.
// Unlike Mark, it needs a real window.
bool Repainted(vd::WindowBase* w) {
  vd::SurfaceHandle s = vd::headless::ClientSurface(w->Handle());
  int width = vd::headless::SurfaceWidth(s), height = vd::headless::SurfaceHeight(s);
  for (int y = 0; y < height; y += 7)
    for (int x = 0; x < width; x += 7)
      if (vd::headless::PixelAt(s, x, y) != kMark) return true;
  return false;
}

// A copy of the check marks at the moment it is built, so it must be made after the command under
// test. Asking for a command that is not in the menu throws from at() instead of passing as
// unchecked.
class Checks {
 public:
  explicit Checks(vd::WindowHandle w) {
    for (const auto& i : vd::headless::MenuItems(w))
      if (!i.separator) checked_[i.command] = i.checked;
  }
  bool operator[](int32_t command) const { return checked_.at(command); }

 private:
  std::map<int32_t, bool> checked_;
};

TEST_F(ToggleCommandsTest, EachToggleInvertsItsValueCheckMarkAndSettingAndRepaintsWhatShowsIt) {
  // The values index the array of panes in the loop below, so both must keep the same order.
  enum Repaint { kNone, kStage, kViewer, kMain };
  struct Case {
    int32_t command;
    const char* setting;
    // Lambdas without captures convert to a plain function pointer, so each case can read its
    // value from the show, from a live pane or from a global.
    bool (*value)(vd::Show&);
    Repaint repaint;
  } cases[] = {
      {1001, "AutoAddKey", [](vd::Show& s) { return s.autoAddKey; }, kNone},
      {1002, "RescaleShow", [](vd::Show& s) { return s.rescaleShow; }, kNone},
      {1000, "ShowCameraPath", [](vd::Show&) { return vd::WindowSlot<vd::StagePane>::Live()->showPath; }, kStage},
      {1041, "CenterPic", [](vd::Show&) { return vd::WindowSlot<vd::StagePane>::Live()->centrePicture; }, kStage},
      {1040, "ShowTVSafe", [](vd::Show&) { return vd::WindowSlot<vd::ViewerPane>::Live()->showTvSafe; }, kViewer},
      {1033, "DraftRender", [](vd::Show& s) { return s.draftRender; }, kMain},
      {1035, "BlurFrames", [](vd::Show& s) { return s.blurFrames != 0; }, kMain},
      {1034, "MultiProcess", [](vd::Show&) { return vd::multiProcess; }, kNone},
  };
  Open();
  ASSERT_NE(vd::WindowSlot<vd::StagePane>::Live(), nullptr);
  ASSERT_NE(vd::WindowSlot<vd::ViewerPane>::Live(), nullptr);
  show->blurFrames = 3;  // any non-zero blur is on: the first toggle turns it off
  for (const Case& c : cases) {
    bool before = c.value(*show);
    // Two rounds test both directions and leave the value as it was, whichever way the default
    // settings start it.
    for (int round = 1; round <= 2; ++round) {
      vd::WindowBase* panes[] = {nullptr, vd::WindowSlot<vd::StagePane>::Live(),
                                 vd::WindowSlot<vd::ViewerPane>::Live(), editor.get()};
      // Every pane is marked again for each round; a mark lost in an earlier round would otherwise
      // count as a repaint now.
      for (vd::WindowBase* p : panes) Mark(p);
      editor->RunCommand(c.command);
      bool now = c.value(*show);
      EXPECT_EQ(now, round == 1 ? !before : before) << c.setting << " round " << round;
      EXPECT_EQ(Checks(Window())[c.command], now) << c.setting;
      // The default of -1 tells a setting that was never written from a stored 0.
      EXPECT_EQ(vd::Settings().GetInt(c.setting, -1), now ? 1 : 0) << c.setting;
      if (c.repaint != kNone) EXPECT_TRUE(Repainted(panes[c.repaint])) << c.setting;
    }
  }
  EXPECT_EQ(show->blurFrames, 1);  // off, then on again as 1
}

TEST_F(ToggleCommandsTest, EaseItemsRewriteTheEaseTypeKeepNoCurvesAndClearTheKeysEases) {
  Open();
  for (int32_t command = 1006; command >= 1003; --command) {
    // 16 is the no-curves bit and must survive, while the low part is replaced by the item's
    // offset from 1003: command 1006 gives 16 | 3 = 19. Command 1004 gives 17 again, and even then
    // the key's ease is cleared and the show marked modified.
    show->easeType = 16 | 1;
    show->track.keys[1].ease = 3020.0f;
    show->modified = false;
    editor->RunCommand(command);
    EXPECT_EQ(show->easeType, 16 | (command - 1003));
    EXPECT_EQ(show->track.keys[1].ease, 0.0f);
    EXPECT_TRUE(show->modified);
    EXPECT_EQ(vd::Settings().GetInt("EaseType", -1), show->easeType);
    Checks checks(Window());
    // The four ease items act as one group, so the other three must lose their checks.
    for (int32_t item = 1003; item <= 1006; ++item) EXPECT_EQ(checks[item], item == command) << item;
  }
  // "No Curves" flips bit 4 alone, both ways.
  show->easeType = 2;
  editor->RunCommand(1007);
  EXPECT_EQ(show->easeType, 16 | 2);
  EXPECT_TRUE(Checks(Window())[1007]);
  editor->RunCommand(1007);
  EXPECT_EQ(show->easeType, 2);
  EXPECT_FALSE(Checks(Window())[1007]);
  EXPECT_EQ(vd::Settings().GetInt("EaseType", -1), 2);
}

// 16:9 and letter-box share the ratio 0.5625, so only the mode tells them apart. With 4:3 last, it
// is chosen from another shape and has to move the check back.
TEST_F(ToggleCommandsTest, AspectItemsSetTheShapeAndOneCheckMark) {
  struct Case {
    int32_t command;
    float aspect;
    int32_t mode;
  } cases[] = {{1031, 0.5625f, 5625}, {1032, 0.5625f, 5626}, {1030, 0.75f, 7500}};
  Open();
  for (const Case& c : cases) {
    editor->RunCommand(c.command);
    EXPECT_EQ(show->aspect, c.aspect);
    EXPECT_EQ(show->aspectMode, c.mode);
    EXPECT_EQ(vd::Settings().GetInt("AspectMode", -1), c.mode);
    Checks checks(Window());
    for (int32_t item : {1030, 1031, 1032}) EXPECT_EQ(checks[item], item == c.command) << c.command;
  }
}

// The steps are 0.1, 0.25, 0.5 and 1.0, stored as hundredths. A scale between steps goes to the
// next one, so 0.125 zooms in to 0.25, and at either end the scale stays put but the setting is
// still written.
TEST_F(ToggleCommandsTest, StageZoomStepsAndItsSetting) {
  struct Case {
    float from;
    int32_t command;
    float to;
    int32_t setting;
  } cases[] = {
      {0.1f, 1042, 0.25f, 25}, {0.125f, 1042, 0.25f, 25}, {0.25f, 1042, 0.5f, 50}, {0.5f, 1042, 1.0f, 100},
      {1.0f, 1042, 1.0f, 100}, {1.0f, 1043, 0.5f, 50},    {0.5f, 1043, 0.25f, 25}, {0.25f, 1043, 0.1f, 10},
      {0.1f, 1043, 0.1f, 10},
  };
  Open();
  vd::StagePane* stage = vd::WindowSlot<vd::StagePane>::Live();
  ASSERT_NE(stage, nullptr);
  for (const Case& c : cases) {
    stage->scale = c.from;
    editor->RunCommand(c.command);
    EXPECT_EQ(stage->scale, c.to) << c.from << " by " << c.command;
    EXPECT_EQ(vd::Settings().GetInt("StageScale", -1), c.setting) << c.from << " by " << c.command;
  }
}

// Enlarging raises framesPer60 and contracting lowers it. The starting values 1000 and 12 lead to
// 1920 and 5.
TEST_F(ToggleCommandsTest, TimelineScaleStepsAtThirtyFrames) {
  struct Case {
    int32_t from;
    int32_t command;
    int32_t to;
  } cases[] = {{40, 1044, 60}, {1000, 1044, 1920}, {40, 1045, 20}, {12, 1045, 5}};
  Open();
  show->duration = 900;
  vd::timeScale = 2997;
  vd::TimelinePane* timeline = vd::WindowSlot<vd::TimelinePane>::Live();
  ASSERT_NE(timeline, nullptr);
  for (const Case& c : cases) {
    timeline->framesPer60 = c.from;
    editor->RunCommand(c.command);
    EXPECT_EQ(timeline->framesPer60, c.to) << c.from << " by " << c.command;
    // The content is laid out again for the show's length at the new scale.
    EXPECT_EQ(timeline->contentWidth, std::min(timeline->TimeToX(show->duration), vd::timeline::kMaxContentWidth));
  }
  // Unlike the stage zoom, the timeline scale leaves no setting behind.
  EXPECT_EQ(vd::Settings().GetText("TimelineScale", "none"), "none");
}

}  // namespace
}  // namespace vdtest
