/*
 * Runs the editor's key commands (copy, cut, delete, paste, undo, redo, delete all, uniform speed)
 * on a four-key show and checks the track, clipboard, undo count and current time they leave.
 * Commands reach the panes through a registered link, here a fake that counts beeps and repaints
 * and supplies the stage camera. Confirmation prompts take their answers from a script set just
 * before the command, 0 for No and 1 for Yes. The current time, the link and the dialog script
 * live outside the show, so the fixture resets them around each test.
 */
#include "Vellumdrifter/Main/EditCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CDib/PictureFiles.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"

namespace {

using vd::KeyFrame;

// The panes as the commands reach them: the working camera, and the repaints and beeps.
class FakePanes : public vd::EditorLink {
 public:
  KeyFrame camera;
  int beeps = 0;
  int stageRepaints = 0;
  KeyFrame* StageCamera() override { return &camera; }
  void RepaintStage() override { ++stageRepaints; }
  void Beep() override { ++beeps; }
};

class EditCommandsTest : public ::testing::Test {
 protected:
  // Also called by hand at the top of table loops, after the framework's own call, so it must be
  // able to run twice before a TearDown. Each call builds a new show, which empties the clipboard
  // and the undo history.
  void SetUp() override {
    vd::headless::ResetDialogs();
    show = std::make_unique<vd::Show>();
    show->easeType = 3 | 16;
    show->autoAddKey = true;
    vd::timeScale = 2997;
    vd::RegisterEditorLink(&panes);
    // Keys at 0, 30, 60 and 90; key i has centre x 100 (i + 1) and picture start 7.
    show->track.keyCount = 4;
    // Centre, width and roll differ from key to key, so a pasted key can be traced to its source:
    // key 3 has centre 400, width 203 and roll 3.
    for (int i = 0; i < 4; ++i) {
      KeyFrame k;
      k.centerX = 100.0f * float(i + 1);
      k.centerY = 50.0f;
      k.width = 200.0f + float(i);
      k.roll = float(i);
      k.time = 30 * i;
      k.duration = 1800.0f;
      show->track.keys[i] = k;
    }
    // Falls between the keys at 30 and 60, so a paste at the current time makes a new key instead
    // of meeting an existing one.
    vd::currentTime = 45;
  }
  void TearDown() override {
    vd::UnregisterEditorLink(&panes);
    vd::headless::ResetDialogs();
  }
  std::vector<int32_t> Times() const {
    std::vector<int32_t> t;
    for (int i = 0; i < show->track.keyCount; ++i) t.push_back(show->track.keys[i].time);
    return t;
  }

  FakePanes panes;
  std::unique_ptr<vd::Show> show;
};

// The first key can be copied but neither cut nor deleted: cutting it even leaves the clipboard
// empty. Cutting key 2 leaves centre 100 x (2 + 1) = 300 on the clipboard.
TEST_F(EditCommandsTest, CopyCutAndDeleteByTheSelection) {
  struct Case {
    const char* name;
    void (*command)(vd::Show&);
    int selected;
    std::vector<int32_t> times;
    float clipboardX;  // 0: the clipboard stays empty
    int beeps;
  } cases[] = {
      {"copy nothing selected", vd::CopyKey, -1, {0, 30, 60, 90}, 0, 0},
      {"copy the first key", vd::CopyKey, 0, {0, 30, 60, 90}, 100, 0},
      {"cut the first key", vd::CutKey, 0, {0, 30, 60, 90}, 0, 0},
      {"cut nothing selected", vd::CutKey, -1, {0, 30, 60, 90}, 0, 0},
      {"cut key 2", vd::CutKey, 2, {0, 30, 90}, 300, 1},
      {"delete the first key", vd::DeleteSelectedKey, 0, {0, 30, 60, 90}, 0, 0},
      {"delete key 1", vd::DeleteSelectedKey, 1, {0, 60, 90}, 0, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    show->selectedKey = c.selected;
    c.command(*show);
    EXPECT_EQ(Times(), c.times) << c.name;
    // Zero can stand for an empty clipboard because the lowest centre in the fixture is 100.
    if (c.clipboardX == 0) {
      EXPECT_EQ(show->clipboardKey.time, vd::kEmptyClipboardTime) << c.name;
    } else {
      EXPECT_EQ(show->clipboardKey.centerX, c.clipboardX) << c.name;
    }
    EXPECT_EQ(panes.beeps, c.beeps) << c.name;
    // Whatever removed a key was recorded for undo and showed the current time again.
    EXPECT_EQ(show->undoCount, c.beeps) << c.name;
    EXPECT_EQ(panes.stageRepaints, c.beeps) << c.name;
    TearDown();
    // SetUp does not clear the counters, so they would carry over into the next case. Assigning in
    // place keeps the address that was registered.
    panes = FakePanes();
  }
}

TEST_F(EditCommandsTest, DeletingTheLastKeyLeavesNothingSelected) {
  // Index 3 is past the end once three keys remain, so the selection has to be dropped.
  show->selectedKey = 3;
  vd::DeleteSelectedKey(*show);
  EXPECT_EQ(show->selectedKey, -1);
  show->selectedKey = 1;
  vd::DeleteSelectedKey(*show);
  EXPECT_EQ(show->selectedKey, 1);  // the key after it takes its place
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 60}));
}

TEST_F(EditCommandsTest, PasteOntoTheSelectedKeyTakesTheCameraKeepsTheTimeAndBeeps) {
  show->selectedKey = 3;
  vd::CopyKey(*show);
  show->selectedKey = 1;
  // Set on the target after the copy was taken, so finding these values after the paste shows they
  // were kept from the target.
  show->track.keys[1].pictureStart = 7;
  show->track.keys[1].reserve = 3;
  vd::PasteKey(*show);
  const KeyFrame& k = show->track.keys[1];
  EXPECT_EQ(k.centerX, 400.0f);
  EXPECT_EQ(k.width, 203.0f);
  EXPECT_EQ(k.roll, 3.0f);
  EXPECT_EQ(k.time, 30);
  EXPECT_EQ(k.pictureStart, 7.0f);
  EXPECT_EQ(k.reserve, 3.0f);
  EXPECT_EQ(panes.beeps, 1);
  EXPECT_TRUE(show->modified);
}

TEST_F(EditCommandsTest, PasteWithoutSelectionAddsAKeyAtTheCurrentTimeWithTheClipboardCamera) {
  // The key is added whether or not auto-add is on.
  for (bool autoAdd : {true, false}) {
    SetUp();
    show->autoAddKey = autoAdd;
    show->selectedKey = 2;
    vd::CopyKey(*show);
    show->selectedKey = -1;
    panes.camera.centerX = 999.0f;  // the stage's camera is not what gets pasted
    vd::currentTime = 45;
    vd::PasteKey(*show);
    // Time 45 sorts in at index 2 and moves the copied key to index 3. Both have centre 300, so
    // this check is what proves that index 2 is the new key.
    ASSERT_EQ(Times(), (std::vector<int32_t>{0, 30, 45, 60, 90})) << autoAdd;
    EXPECT_EQ(show->track.keys[2].centerX, 300.0f) << "auto-add " << autoAdd;
    EXPECT_EQ(show->track.keys[2].roll, 2.0f) << autoAdd;
    TearDown();
    panes = FakePanes();
  }
}

TEST_F(EditCommandsTest, PasteWithAnEmptyClipboardDoesNothing) {
  show->selectedKey = -1;
  vd::PasteKey(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 30, 60, 90}));
  EXPECT_EQ(panes.beeps, 0);
  EXPECT_FALSE(show->modified);
}

TEST_F(EditCommandsTest, UndoAndRedoACutAndShowTheCurrentTime) {
  show->selectedKey = 2;
  vd::CutKey(*show);
  // Taken after the cut, which repaints too, so the + 2 below covers just the undo and the redo.
  int repaints = panes.stageRepaints;
  vd::UndoEdit(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 30, 60, 90}));
  vd::RedoEdit(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 30, 90}));
  EXPECT_EQ(panes.stageRepaints, repaints + 2);
  EXPECT_EQ(vd::currentTime, 45);
}

TEST_F(EditCommandsTest, DeleteAllKeysAnsweredYesAndNo) {
  // No: the keys stay, the time is shown again.
  vd::headless::AnswerScript() = {0};
  vd::DeleteAllKeys(*show);
  EXPECT_EQ(show->track.keyCount, 4);
  EXPECT_EQ(panes.stageRepaints, 1);
  EXPECT_EQ(vd::headless::MessageLog().back(), "Are you sure?");

  // Yes: one undo entry per key, and one for the first key, which frames the whole picture
  // again; undoing them all gives back the show as it was, the first key's camera included.
  show->LoadPicture(vdtest::WritePicture("all-keys.tga", vdtest::UniformTarga(40, 30, "\1\2\3")), 0, 0);
  show->track.keyCount = 4;
  // Makes the first key differ from a whole-picture frame, so that reframing it is a visible
  // change.
  show->track.keys[0].width = 10.0f;
  const vd::PictureTrack before = show->track;
  vd::headless::AnswerScript() = {1};
  vd::DeleteAllKeys(*show);
  EXPECT_EQ(show->track.keyCount, 1);
  // Three removals plus the reframing of the first key.
  EXPECT_EQ(show->undoCount, 4);
  EXPECT_EQ(show->track.keys[0].width, float(show->preparedPicture.Width()));
  EXPECT_EQ(show->track.keys[0].centerX, float(show->preparedPicture.Width()) / 2);
  // Continues from the 1 counted after No: removing three keys repaints once in total, not once
  // per key.
  EXPECT_EQ(panes.stageRepaints, 2);
  for (int i = 0; i < 4; ++i) vd::Undo(*show);
  ASSERT_EQ(show->track.keyCount, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(show->track.keys[i].centerX, before.keys[i].centerX) << i;
    EXPECT_EQ(show->track.keys[i].width, before.keys[i].width) << i;
    EXPECT_EQ(show->track.keys[i].time, before.keys[i].time) << i;
  }
  // Redone, the first key frames the picture again.
  for (int i = 0; i < 4; ++i) vd::Redo(*show);
  EXPECT_EQ(show->track.keyCount, 1);
  EXPECT_EQ(show->track.keys[0].width, float(show->preparedPicture.Width()));
}

TEST_F(EditCommandsTest, DeleteAllKeysWithoutAPictureRecordsNothingForTheFirstKey) {
  vd::headless::AnswerScript() = {1};
  vd::DeleteAllKeys(*show);
  EXPECT_EQ(show->track.keyCount, 1);
  // Three removals only: with no picture to frame, the first key keeps its width of 200 and adds
  // no entry.
  EXPECT_EQ(show->undoCount, 3);
  EXPECT_EQ(show->track.keys[0].width, 200.0f);
}

TEST_F(EditCommandsTest, UniformSpeedAnsweredYesAndNoGoesToTimeZero) {
  // Centres 100, 200, 300, 400 apart by equal steps but at uneven times.
  show->track.keys[1].time = 10;
  show->track.keys[2].time = 70;
  vd::headless::AnswerScript() = {0};
  vd::UniformSpeedCommand(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 10, 70, 90}));
  // Answering No keeps the key times but still moves the current time from 45 to 0.
  EXPECT_EQ(vd::currentTime, 0);

  // Yes: the keys are retimed as the editing operation retimes them.
  vd::Show expected;
  // The reference show gets the same ease type and track, then the bare operation, so no retimed
  // values need to be written out here.
  expected.easeType = show->easeType;
  expected.track = show->track;
  vd::UniformSpeed(expected);
  // If the operation left key 1 at 10, the comparison below would also pass for a command that did
  // nothing.
  ASSERT_NE(expected.track.keys[1].time, 10);
  // The No answer left the time at 0, so it is moved away again to make the next check for 0
  // meaningful.
  vd::currentTime = 45;
  vd::headless::AnswerScript() = {1};
  vd::UniformSpeedCommand(*show);
  EXPECT_EQ(vd::currentTime, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(show->track.keys[i].time, expected.track.keys[i].time) << i;
}

}  // namespace
