#include "Vellumdrifter/Doc/Editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"

namespace {

using vd::KeyFrame;

// Stands in for the editor's panes: a stage camera, a timeline scale, and a log of the
// repaints and beeps the document asks for.
class FakeEditor : public vd::EditorLink {
 public:
  KeyFrame camera;
  bool hasStage = true;
  int32_t framesPer60 = vd::kNoTimeline;
  int beeps = 0;
  std::vector<std::string> calls;

  KeyFrame* StageCamera() override { return hasStage ? &camera : nullptr; }
  int32_t TimelineFramesPer60() override { return framesPer60; }
  void RepaintStage() override { calls.push_back("stage"); }
  void RenderViewerFrame() override { calls.push_back("viewer"); }
  void KeepTimelineCursorVisible() override { calls.push_back("timeline"); }
  void ShowViewerTime(int32_t time) override { calls.push_back("time " + std::to_string(time)); }
  void Beep() override { ++beeps; }
};

class EditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    show = std::make_unique<vd::Show>();
    show->autoAddKey = true;
    show->easeType = 3 | 16;  // no slows, no curves: the path between keys is a straight line
    vd::timeScale = 2997;
    vd::currentTime = 0;
    vd::RegisterEditorLink(&editor);
  }
  void TearDown() override { vd::UnregisterEditorLink(&editor); }

  // Keys at the given times, with an empty history; key i has centerX 100 × (i + 1) so it
  // can be recognised.
  void PlaceKeys(std::vector<int32_t> times) {
    show->historyPosition = -1;
    show->undoCount = 0;
    show->redoCount = 0;
    show->track.keyCount = int32_t(times.size());
    for (size_t i = 0; i < times.size(); ++i) {
      KeyFrame k;
      k.centerX = 100.0f * float(i + 1);
      k.centerY = 50.0f;
      k.width = 300.0f;
      k.time = times[i];
      show->track.keys[i] = k;
    }
  }

  // Puts a camera with this centre on the stage and sets a key at `time`.
  bool SetKeyAt(int32_t time, float centerX) {
    vd::currentTime = time;
    editor.camera = KeyFrame();
    editor.camera.centerX = centerX;
    editor.camera.centerY = 75.0f;
    editor.camera.width = 640.0f;
    editor.camera.ease = 2001.0f;
    editor.camera.reserve = 7.0f;
    editor.camera.historyOperation = 33;
    return vd::SetKeyAtCurrentTime(*show);
  }

  std::vector<int32_t> Times() const {
    std::vector<int32_t> t;
    for (int i = 0; i < show->track.keyCount; ++i) t.push_back(show->track.keys[i].time);
    return t;
  }
  std::vector<float> CentresX() const {
    std::vector<float> x;
    for (int i = 0; i < show->track.keyCount; ++i) x.push_back(show->track.keys[i].centerX);
    return x;
  }

  std::unique_ptr<vd::Show> show;
  FakeEditor editor;
};

// --- SetKeyAtCurrentTime --------------------------------------------------------------

struct ToleranceCase {
  int32_t framesPer60;
  int32_t offset;  // from the key at 100
  bool adds;
};

TEST_F(EditingTest, SetKeyUpdatesWithinHalfTheTimelineScaleAndAddsBeyond) {
  const ToleranceCase cases[] = {
      {8, 2, false},  {8, 3, false},  {8, -3, false}, {8, 4, true},   {8, -4, true},
      {4, 1, false},  {4, 2, true},   {20, 3, false}, {20, 4, true},  // never more than 4
      {vd::kNoTimeline, 3, false},    {vd::kNoTimeline, 4, true},
      {1, 0, false},  // the tolerance never drops to 0 frames: no second key at the same time
  };
  for (const ToleranceCase& c : cases) {
    SCOPED_TRACE("framesPer60 " + std::to_string(c.framesPer60) + " offset " + std::to_string(c.offset));
    PlaceKeys({0, 100, 200});
    editor.framesPer60 = c.framesPer60;
    EXPECT_EQ(SetKeyAt(100 + c.offset, 999.0f), c.adds);
    if (c.adds) {
      EXPECT_EQ(show->track.keyCount, 4);
      EXPECT_EQ(Times(), (std::vector<int32_t>{0, 100 + std::min(c.offset, 0), 100 + std::max(c.offset, 0), 200}));
    } else {
      EXPECT_EQ(show->track.keyCount, 3);
      EXPECT_EQ(show->track.keys[1].time, 100 + c.offset);  // the updated key takes the current time
      EXPECT_EQ(show->track.keys[1].centerX, 999.0f);
    }
  }
}

TEST_F(EditingTest, SetKeyWithoutEditorUsesFourFramesAndTheDocumentsOwnCamera) {
  vd::UnregisterEditorLink(&editor);
  PlaceKeys({0, 100});
  vd::WorkingCamera() = KeyFrame();
  vd::WorkingCamera().centerX = 321.0f;
  vd::currentTime = 103;
  EXPECT_FALSE(vd::SetKeyAtCurrentTime(*show));
  EXPECT_EQ(show->track.keys[1].centerX, 321.0f);
  vd::currentTime = 96;
  EXPECT_TRUE(vd::SetKeyAtCurrentTime(*show));
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 96, 103}));
}

TEST_F(EditingTest, SetKeyCopiesTheCameraAndFillsTheKeysOwnFields) {
  PlaceKeys({0, 100});
  show->track.keys[0].pictureStart = 12.0f;
  show->track.keys[1].pictureStart = 99.0f;
  vd::currentTime = 62;  // 50 after the picture start

  EXPECT_TRUE(SetKeyAt(62, 555.0f));
  const KeyFrame& added = show->track.keys[1];
  EXPECT_EQ(added.time, 50);
  EXPECT_EQ(added.centerX, 555.0f);
  EXPECT_EQ(added.centerY, 75.0f);
  EXPECT_EQ(added.width, 640.0f);
  EXPECT_EQ(added.pictureStart, 12.0f);
  EXPECT_EQ(added.ease, 0.0f);     // a new key follows the show's ease
  EXPECT_EQ(added.reserve, 0.0f);
  EXPECT_EQ(added.historyOperation, 0);

  // An updated key keeps the camera's ease and reserve.
  EXPECT_FALSE(SetKeyAt(113, 556.0f));
  const KeyFrame& updated = show->track.keys[2];
  EXPECT_EQ(updated.time, 101);
  EXPECT_EQ(updated.centerX, 556.0f);
  EXPECT_EQ(updated.ease, 2001.0f);
  EXPECT_EQ(updated.reserve, 7.0f);
  EXPECT_EQ(updated.pictureStart, 12.0f);
  EXPECT_EQ(updated.historyOperation, 0);
  EXPECT_TRUE(show->modified);
}

TEST_F(EditingTest, KeyZeroStaysAtTimeZero) {
  PlaceKeys({0, 100});
  EXPECT_FALSE(SetKeyAt(3, 777.0f));
  EXPECT_EQ(show->track.keys[0].time, 0);
  EXPECT_EQ(show->track.keys[0].centerX, 777.0f);
  EXPECT_EQ(show->track.keyCount, 2);
}

TEST_F(EditingTest, SetKeyNeverPlacesAKeyAtOrAfterTheEnd) {
  show->duration = 300;
  PlaceKeys({0});
  EXPECT_TRUE(SetKeyAt(300, 1.0f));
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 299}));
  EXPECT_EQ(vd::currentTime, 299);

  // A show without length has only frame 0: the key there is key 0, even with the
  // narrowest tolerance.
  show->duration = 0;
  editor.framesPer60 = 2;
  EXPECT_FALSE(SetKeyAt(0, 2.0f));
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 299}));
  EXPECT_EQ(show->track.keys[0].centerX, 2.0f);
  EXPECT_EQ(vd::currentTime, 0);
}

struct AutoAddCase {
  bool autoAdd;
  int32_t time;  // keys at 0, 100, 200
  bool adds;
  int beeps;
  int32_t timeAfter;
};

TEST_F(EditingTest, BeepAndOneSecondStepFollowAutoAddKeys) {
  const AutoAddCase cases[] = {
      {false, 50, true, 1, 80},     // added: one second on (29.97 → 30 frames)
      {false, 101, false, 1, 101},  // another key updated: beep, time kept
      {false, 2, false, 1, 32},     // key 0 updated: one second on
      {true, 50, true, 1, 50},      // added with Auto-Add Keys: beep only
      {true, 101, false, 0, 101},
      {true, 2, false, 0, 2},
  };
  for (const AutoAddCase& c : cases) {
    SCOPED_TRACE("autoAdd " + std::to_string(c.autoAdd) + " time " + std::to_string(c.time));
    PlaceKeys({0, 100, 200});
    show->autoAddKey = c.autoAdd;
    editor.beeps = 0;
    EXPECT_EQ(SetKeyAt(c.time, 5.0f), c.adds);
    EXPECT_EQ(editor.beeps, c.beeps);
    EXPECT_EQ(vd::currentTime, c.timeAfter);
  }
}

TEST_F(EditingTest, SetKeyRefusesASixtyFourthKeySilently) {
  std::vector<int32_t> times;
  for (int i = 0; i < 63; ++i) times.push_back(i * 10);
  PlaceKeys(times);
  show->modified = false;
  EXPECT_FALSE(SetKeyAt(635, 1.0f));
  EXPECT_EQ(show->track.keyCount, 63);
  EXPECT_EQ(editor.beeps, 0);
  EXPECT_EQ(show->undoCount, 0);
  EXPECT_FALSE(show->modified);
  // Updating an existing key still works at the limit.
  EXPECT_FALSE(SetKeyAt(621, 1.0f));
  EXPECT_EQ(show->track.keys[62].time, 621);
  EXPECT_EQ(show->undoCount, 1);
}

TEST_F(EditingTest, SetKeySeeksWithRedrawSoTheStageShowsTheNewPath) {
  PlaceKeys({0, 100});
  EXPECT_TRUE(SetKeyAt(50, 1000.0f));
  EXPECT_EQ(editor.calls, (std::vector<std::string>{"stage", "viewer", "timeline", "time 50"}));
  EXPECT_EQ(editor.camera.centerX, 1000.0f);  // the camera evaluated on the new key
  EXPECT_EQ(editor.camera.historyOperation, 0);
}

// --- Seek -------------------------------------------------------------------------------

TEST_F(EditingTest, SeekClampsEvaluatesIntoTheStageCameraAndRepaintsOnlyWithRedraw) {
  PlaceKeys({0, 100});  // centerX 100 → 200 in a straight line
  show->duration = 150;
  vd::Seek(*show, 25, false);
  EXPECT_EQ(vd::currentTime, 25);
  EXPECT_FLOAT_EQ(editor.camera.centerX, 125.0f);
  EXPECT_TRUE(editor.calls.empty());

  vd::Seek(*show, 9999, true);
  EXPECT_EQ(vd::currentTime, 150);
  EXPECT_EQ(editor.camera.centerX, 200.0f);
  EXPECT_EQ(editor.calls, (std::vector<std::string>{"stage", "viewer", "timeline", "time 150"}));

  vd::Seek(*show, -5, false);
  EXPECT_EQ(vd::currentTime, 0);

  // Without a stage the camera goes into the document's own working camera.
  editor.hasStage = false;
  editor.camera.centerX = -1.0f;
  vd::Seek(*show, 50, false);
  EXPECT_EQ(editor.camera.centerX, -1.0f);
  EXPECT_FLOAT_EQ(vd::WorkingCamera().centerX, 150.0f);
}

// --- DeleteKey, SortKeys, KeyNear ---------------------------------------------------------

TEST_F(EditingTest, DeleteKeyMovesLaterKeysDown) {
  PlaceKeys({0, 10, 20, 30});
  show->modified = false;
  EXPECT_EQ(vd::DeleteKey(*show, 1), 1);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 20, 30}));
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 300, 400}));
  EXPECT_TRUE(show->modified);
  EXPECT_EQ(show->undoCount, 1);
  EXPECT_EQ(show->history[show->historyPosition].historyOperation, vd::kHistoryKeyDeleted);
  EXPECT_EQ(show->history[show->historyPosition].centerX, 200.0f);
}

TEST_F(EditingTest, DeleteKeyRefusesWhatIsNotAKey) {
  struct Case {
    int index;
    int picture;
  };
  const Case cases[] = {{-1, 0}, {64, 0}, {3, 0}, {40, 0}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    PlaceKeys({0, 10, 20});
    show->modified = false;
    EXPECT_EQ(vd::DeleteKey(*show, c.index, c.picture), 0);
    EXPECT_EQ(Times(), (std::vector<int32_t>{0, 10, 20}));
    EXPECT_FALSE(show->modified);
    EXPECT_EQ(show->undoCount, 0);
  }
  // The show's one remaining key stays.
  PlaceKeys({0});
  EXPECT_EQ(vd::DeleteKey(*show, 0), 0);
  EXPECT_EQ(show->track.keyCount, 1);
}

TEST_F(EditingTest, SortKeysKeepsKeysOfEqualTimeInTheirOrder) {
  struct Case {
    std::vector<int32_t> times;
    std::vector<float> order;  // centerX of the keys afterwards
  };
  const Case cases[] = {
      // Taking 10(D) from the end moves the keys it passes up instead of swapping 20(A)
      // behind its twin 20(C).
      {{20, 10, 20, 10}, {200, 400, 100, 300}},
      {{30, 10, 10, 20}, {200, 300, 400, 100}},
      {{0, 5, 9}, {100, 200, 300}},
      {{5, 5, 5, 0}, {400, 100, 200, 300}},
      // Keys at or beyond 268435455 are never picked; they only make way.
      {{300000000, 268435455, 7}, {300, 100, 200}},
  };
  for (const Case& c : cases) {
    PlaceKeys(c.times);
    vd::SortKeys(*show);
    EXPECT_EQ(CentresX(), c.order);
  }
  PlaceKeys({20, 10});
  vd::SortKeys(*show, 1);
  EXPECT_EQ(Times(), (std::vector<int32_t>{20, 10}));
}

TEST_F(EditingTest, KeyNearFindsTheFirstKeyWithinThreeFrames) {
  PlaceKeys({0, 50, 52});
  EXPECT_EQ(vd::KeyNear(*show, 47), 1);
  EXPECT_EQ(vd::KeyNear(*show, 46), -1);
  EXPECT_EQ(vd::KeyNear(*show, 51), 1);  // first, not nearest
  EXPECT_EQ(vd::KeyNear(*show, 55), 2);
  EXPECT_EQ(vd::KeyNear(*show, 56), -1);
  EXPECT_EQ(vd::KeyNear(*show, -3), 0);
  show->track.keys[0].pictureStart = 100.0f;  // key times count from the picture start
  EXPECT_EQ(vd::KeyNear(*show, 150), 1);
  EXPECT_EQ(vd::KeyNear(*show, 50), -1);
}

// --- ShiftKeysAfter -------------------------------------------------------------------------

TEST_F(EditingTest, ShiftKeysAfterClampsToZeroAndToTheDuration) {
  show->duration = 500;
  PlaceKeys({0, 10, 100});
  vd::ShiftKeysAfter(*show, 5, -20);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 0, 80}));
  EXPECT_EQ(show->undoCount, 2);  // one entry per moved key

  PlaceKeys({0, 10, 100});
  vd::ShiftKeysAfter(*show, 10, 1000);  // strictly later than 10
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 10, 500}));

  PlaceKeys({0, 10, 100});
  show->track.keys[0].pictureStart = 20.0f;  // t is absolute: 25 is key time 5
  vd::ShiftKeysAfter(*show, 25, 2147483647);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 500, 500}));
}

TEST_F(EditingTest, ShiftIsUndoneKeyByKey) {
  show->duration = 500;
  PlaceKeys({0, 10, 100});
  vd::ShiftKeysAfter(*show, 5, 450);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 460, 500}));
  vd::Undo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 460, 100}));
  vd::Undo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 10, 100}));
  vd::Redo(*show);
  vd::Redo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 460, 500}));
}

// --- UniformSpeed ---------------------------------------------------------------------------

TEST_F(EditingTest, UniformSpeedMovesTheMiddleKeyOfAStraightMoveToTheMiddle) {
  PlaceKeys({0, 10, 100});
  for (int i = 0; i < 3; ++i) show->track.keys[i].centerX = 1000.0f * float(i);
  vd::UniformSpeed(*show);
  // Length over frames 0..100: 2000, 20 per frame. Key 1: 1000 measured over frames
  // 0..10 → 50. The last key keeps its time.
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 50, 100}));
  EXPECT_TRUE(show->modified);
  EXPECT_EQ(show->undoCount, 1);
  // An even move stays as it is: run again, nothing changes and nothing is recorded.
  show->modified = false;
  vd::UniformSpeed(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 50, 100}));
  EXPECT_EQ(show->undoCount, 1);
  EXPECT_FALSE(show->modified);
  vd::Undo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 10, 100}));
}

TEST_F(EditingTest, UniformSpeedKeepsTheLastKeyAndIsStableWhenRunTwice) {
  // Curved and eased paths too, where the spacing itself shapes the path.
  struct Case {
    std::vector<int32_t> times;
    std::vector<float> x, y;
    int32_t ease;
  } const cases[] = {
      {{0, 10, 100}, {0, 1000, 2000}, {0, 0, 0}, 3 | 16},
      {{0, 10, 100}, {0, 1000, 2000}, {0, 0, 0}, 0},
      {{0, 7, 30, 31, 90}, {0, 300, 310, 900, 100}, {0, 400, 20, 800, 50}, 0},
      {{0, 50, 60, 200}, {10, 10, 500, 520}, {10, 900, 900, 0}, 1},
      {{0, 3, 6, 9, 12, 15, 300}, {0, 1, 2, 3, 4, 5, 5000}, {0, 0, 0, 0, 0, 0, 100}, 2 | 16},
  };
  for (const Case& c : cases) {
    PlaceKeys(c.times);
    show->easeType = c.ease;
    for (size_t i = 0; i < c.times.size(); ++i) {
      show->track.keys[i].centerX = c.x[i];
      show->track.keys[i].centerY = c.y[i];
    }
    vd::UniformSpeed(*show);
    std::vector<int32_t> once = Times();
    EXPECT_EQ(once.back(), c.times.back());
    vd::UniformSpeed(*show);
    EXPECT_EQ(Times(), once) << "ease " << c.ease << " keys " << c.times.size();
  }
}

TEST_F(EditingTest, UniformSpeedSpreadsEqualSegmentsOverEqualTimes) {
  PlaceKeys({0, 80, 90, 100});
  for (int i = 0; i < 4; ++i) show->track.keys[i].centerX = 1000.0f * float(i);
  vd::UniformSpeed(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 33, 67, 100}));
}

TEST_F(EditingTest, UniformSpeedGivesAStillKeyFiveFramesAndLeavesAStillMoveAlone) {
  // Key 1 stands where key 0 is: nothing measured, so it would land on key 0's time.
  PlaceKeys({0, 30, 90});
  show->track.keys[1].centerX = show->track.keys[0].centerX;
  vd::UniformSpeed(*show);
  EXPECT_EQ(show->track.keys[1].time, 5);

  PlaceKeys({0, 30, 90});
  for (int i = 0; i < 3; ++i) show->track.keys[i].centerX = 10.0f;
  show->modified = false;
  vd::UniformSpeed(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 30, 90}));
  EXPECT_EQ(show->undoCount, 0);
  EXPECT_FALSE(show->modified);

  PlaceKeys({0, 0});  // no time to spread over
  vd::UniformSpeed(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 0}));
  PlaceKeys({0});
  vd::UniformSpeed(*show);
  EXPECT_EQ(show->undoCount, 0);
}

// --- Undo and redo ---------------------------------------------------------------------------

TEST_F(EditingTest, UndoRemovesAnAddedKeyAndRedoBringsItBack) {
  PlaceKeys({0, 100});
  EXPECT_TRUE(SetKeyAt(40, 444.0f));
  EXPECT_EQ(show->history[show->historyPosition].historyOperation, vd::kHistoryKeyAdded);
  vd::Undo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 100}));
  EXPECT_EQ(show->undoCount, 0);
  EXPECT_EQ(show->redoCount, 1);
  vd::Redo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 40, 100}));
  EXPECT_EQ(show->track.keys[1].centerX, 444.0f);
  EXPECT_EQ(show->track.keys[1].historyOperation, 0);
  EXPECT_EQ(show->undoCount, 1);
  EXPECT_EQ(show->redoCount, 0);
  vd::Undo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 100}));
}

TEST_F(EditingTest, UndoAfterUpdatingKeyThreeRestoresItsCameraAndTime) {
  PlaceKeys({0, 10, 20, 30, 40});
  EXPECT_FALSE(SetKeyAt(31, 999.0f));
  EXPECT_EQ(show->history[show->historyPosition].historyOperation, 3);
  vd::Undo(*show);
  EXPECT_EQ(show->track.keys[3].centerX, 400.0f);
  EXPECT_EQ(show->track.keys[3].centerY, 50.0f);
  EXPECT_EQ(show->track.keys[3].width, 300.0f);
  EXPECT_EQ(show->track.keys[3].time, 30);
  EXPECT_EQ(show->track.keys[3].historyOperation, 0);
  vd::Redo(*show);
  EXPECT_EQ(show->track.keys[3].centerX, 999.0f);
  EXPECT_EQ(show->track.keys[3].width, 640.0f);
}

TEST_F(EditingTest, UndoOfAnUpdateThatPassedANeighbourPutsItBack) {
  PlaceKeys({0, 10, 12});  // set at 13: the key at 10 is the first within 4 frames
  EXPECT_FALSE(SetKeyAt(13, 999.0f));
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 12, 13}));
  vd::Undo(*show);
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 200, 300}));
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 10, 12}));
  vd::Redo(*show);
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 300, 999}));
}

TEST_F(EditingTest, UndoOfADeleteInsertsTheKeyInTimeOrder) {
  PlaceKeys({0, 10, 20, 30});
  vd::DeleteKey(*show, 2);
  vd::Undo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 10, 20, 30}));
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 200, 300, 400}));
  EXPECT_EQ(show->track.keys[2].historyOperation, 0);
  vd::Redo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 10, 30}));
}

TEST_F(EditingTest, AfterThirtyThreeChangesExactlyTheThirtyTwoNewestAreUndone) {
  PlaceKeys({0, 100});
  for (int i = 1; i <= 33; ++i) SetKeyAt(100, float(i));
  EXPECT_EQ(show->undoCount, 32);
  EXPECT_EQ(show->historyPosition, 0);  // the 33rd change took the first change's place
  vd::Undo(*show);
  EXPECT_EQ(show->historyPosition, 31);
  for (int i = 1; i < 32; ++i) vd::Undo(*show);
  EXPECT_EQ(show->track.keys[1].centerX, 1.0f);  // the first change is beyond the ring
  EXPECT_EQ(show->undoCount, 0);
  EXPECT_EQ(show->redoCount, 32);
  vd::Undo(*show);
  EXPECT_EQ(show->track.keys[1].centerX, 1.0f);
  for (int i = 0; i < 32; ++i) vd::Redo(*show);
  EXPECT_EQ(show->track.keys[1].centerX, 33.0f);
  EXPECT_EQ(show->redoCount, 0);
  vd::Redo(*show);
  EXPECT_EQ(show->track.keys[1].centerX, 33.0f);
  EXPECT_EQ(show->undoCount, 32);
}

TEST_F(EditingTest, RedoNeverAppliesAnOverwrittenOrUnwrittenEntry) {
  PlaceKeys({0, 100});
  vd::Redo(*show);  // nothing recorded yet
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 100}));
  EXPECT_EQ(show->undoCount, 0);

  EXPECT_TRUE(SetKeyAt(40, 1.0f));
  EXPECT_TRUE(SetKeyAt(60, 2.0f));
  vd::Undo(*show);
  vd::Undo(*show);
  EXPECT_EQ(show->redoCount, 2);
  EXPECT_FALSE(SetKeyAt(100, 3.0f));  // a new change overwrites the entry of the key at 40
  EXPECT_EQ(show->redoCount, 0);
  vd::Redo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 100}));
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 3}));
}

TEST_F(EditingTest, AnEntryWhoseKeyIsGoneIsLeftAlone) {
  // An added key moved without a history entry is still the key its undo takes out.
  PlaceKeys({0, 100});
  EXPECT_TRUE(SetKeyAt(40, 1.0f));
  show->track.keys[1].time = 45;
  vd::Undo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 100}));
  vd::Redo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 45, 100}));
  // Taken out without an entry, it is gone: its undo leaves the keys alone.
  vd::DeleteKey(*show, 1);
  show->historyPosition = 0;
  show->undoCount = 1;
  show->redoCount = 0;
  vd::Undo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 100}));
  EXPECT_EQ(show->history[0].historyOperation, vd::kHistoryKeyAdded);

  // A changed-key entry for an index that is no longer a key.
  PlaceKeys({0, 100});
  KeyFrame stray;
  stray.centerX = 5.0f;
  vd::PushHistory(*show, stray, 7);
  vd::Undo(*show);
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 200}));
  EXPECT_EQ(show->track.keys[7].centerX, 0.0f);
  EXPECT_EQ(show->history[0].centerX, 5.0f);
  EXPECT_EQ(show->history[0].historyOperation, 7);
}

TEST_F(EditingTest, PushHistoryRecordsInTheRingAndIgnoresOtherPictures) {
  KeyFrame k;
  k.centerX = 9.0f;
  vd::PushHistory(*show, k, 5, 1);
  EXPECT_EQ(show->historyPosition, -1);
  EXPECT_EQ(show->undoCount, 0);
  vd::PushHistory(*show, k, 5);
  EXPECT_EQ(show->historyPosition, 0);
  EXPECT_EQ(show->history[0].historyOperation, 5);
  EXPECT_EQ(show->history[0].historyPicture, 0);
  EXPECT_EQ(show->history[0].centerX, 9.0f);
  for (int i = 0; i < 31; ++i) vd::PushHistory(*show, k, 5);
  EXPECT_EQ(show->historyPosition, 31);
  vd::PushHistory(*show, k, 6);
  EXPECT_EQ(show->historyPosition, 0);
  EXPECT_EQ(show->history[0].historyOperation, 6);
  EXPECT_EQ(show->undoCount, 32);
}

// --- Undo that finds its keys ---------------------------------------------------------------

TEST_F(EditingTest, UndoOfADeleteAfterAChangeToATwinLosesNoKey) {
  // Two keys clamped onto the same time, the second changed as a right-click on the
  // timeline does, then deleted: undoing both brings back exactly the shifted keys.
  show->duration = 300;
  PlaceKeys({0, 100, 200, 250});
  vd::ShiftKeysAfter(*show, 150, 1000);
  vd::SortKeys(*show);
  std::vector<float> shiftedX = CentresX();
  ASSERT_EQ(Times(), (std::vector<int32_t>{0, 100, 300, 300}));
  vd::PushHistory(*show, show->track.keys[2], 2);
  show->track.keys[2].centerX = 999.0f;
  vd::DeleteKey(*show, 2);
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 200, 400}));
  vd::Undo(*show);
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 200, 999, 400}));
  vd::Undo(*show);
  EXPECT_EQ(CentresX(), shiftedX);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0, 100, 300, 300}));
}

TEST_F(EditingTest, RedoOfADeleteTakesOutThatKeyAndNotItsTwin) {
  PlaceKeys({0, 50, 50});
  vd::DeleteKey(*show, 2);
  vd::Undo(*show);
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 200, 300}));
  vd::Redo(*show);
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 200}));
  // And the other way round: the first of the twins.
  PlaceKeys({0, 50, 50});
  vd::DeleteKey(*show, 1);
  vd::Undo(*show);
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 200, 300}));
  vd::Redo(*show);
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 300}));
}

TEST_F(EditingTest, SettingAKeyThatBecameKeyZeroIsUndoneWithItsTime) {
  PlaceKeys({0, 100});
  vd::DeleteKey(*show, 0);
  ASSERT_EQ(Times(), (std::vector<int32_t>{100}));
  EXPECT_FALSE(SetKeyAt(100, 555.0f));  // key 0 is always set at time 0
  EXPECT_EQ(Times(), (std::vector<int32_t>{0}));
  vd::Undo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{100}));
  EXPECT_EQ(CentresX(), (std::vector<float>{200}));
  vd::Undo(*show);
  EXPECT_EQ(CentresX(), (std::vector<float>{100, 200}));
  vd::Redo(*show);
  vd::Redo(*show);
  EXPECT_EQ(Times(), (std::vector<int32_t>{0}));
  EXPECT_EQ(CentresX(), (std::vector<float>{555}));
}

// Random sequences of edits, with equal times, clamps and full tracks: undoing every
// operation gives back exactly the keys before it (values, times and order), and redoing
// gives back exactly the keys after it.
TEST_F(EditingTest, UndoAndRedoOfRandomEditsRestoreExactlyTheKeys) {
  using Keys = std::vector<uint8_t>;
  auto snapshot = [&] {
    Keys bytes;
    for (int i = 0; i < show->track.keyCount; ++i) {
      uint8_t b[KeyFrame::kRecordSize];
      show->track.keys[i].ToBytes(b);
      bytes.insert(bytes.end(), b, b + sizeof b);
    }
    return bytes;
  };
  std::mt19937 random(8);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  struct Done {
    Keys before, after;
    int entries;
  };
  int fullChecks = 0;
  const int kSequences = 3000;
  for (int sequence = 0; sequence < kSequences; ++sequence) {
    SCOPED_TRACE("sequence " + std::to_string(sequence));
    show->duration = pick(0, 3) == 0 ? pick(2, 12) : pick(20, 200);
    int keys = pick(0, 4) == 0 ? 64 : pick(1, 12);
    std::vector<int32_t> times(static_cast<size_t>(keys), 0);
    for (int32_t& t : times) t = pick(0, show->duration);
    std::sort(times.begin(), times.end());
    times[0] = 0;
    PlaceKeys(times);
    for (int i = 0; i < keys; ++i) show->track.keys[i].centerY = float(pick(0, 900));
    show->easeType = pick(0, 1) ? 0 : 3 | 16;
    editor.framesPer60 = pick(0, 1) ? vd::kNoTimeline : pick(1, 10);

    std::vector<Done> undoable, redoable;
    std::string log;  // the steps, for a failure's message
    bool ringFull = false;
    for (int step = 0; step < 14 && !ringFull; ++step) {
      int action = pick(0, 9);
      if (action == 8 && !undoable.empty()) {
        Done d = undoable.back();
        undoable.pop_back();
        for (int i = 0; i < d.entries; ++i) vd::Undo(*show);
        log += " undo";
        ASSERT_EQ(snapshot(), d.before) << log << " undo";
        redoable.push_back(d);
        continue;
      }
      if (action == 9 && !redoable.empty()) {
        Done d = redoable.back();
        redoable.pop_back();
        for (int i = 0; i < d.entries; ++i) vd::Redo(*show);
        log += " redo";
        ASSERT_EQ(snapshot(), d.after) << log << " redo";
        undoable.push_back(d);
        continue;
      }
      Done d;
      d.before = snapshot();
      int entriesBefore = show->undoCount;
      int n = show->track.keyCount;
      log += " " + std::to_string(action % 5);
      switch (action % 5) {
        case 0:
          SetKeyAt(pick(-5, show->duration + 5), float(pick(1, 5000)));
          break;
        case 1:
          vd::DeleteKey(*show, pick(-1, n));
          break;
        case 2: {
          const int32_t moves[] = {-1000, -20, -1, 1, 7, 1000};
          vd::ShiftKeysAfter(*show, pick(-2, show->duration), moves[pick(0, 5)]);
          vd::SortKeys(*show);
          break;
        }
        case 3:
          vd::UniformSpeed(*show);
          break;
        default: {
          // A change made by a pane: the key recorded by its number, then changed and sorted.
          int k = pick(0, n - 1);
          vd::PushHistory(*show, show->track.keys[k], int16_t(k));
          show->track.keys[k].centerX = float(pick(1, 5000));
          show->track.keys[k].time = pick(0, 1) ? show->track.keys[pick(0, n - 1)].time : pick(0, show->duration);
          vd::SortKeys(*show);
          break;
        }
      }
      if (show->undoCount >= vd::kHistorySize) {
        ringFull = true;  // older entries may have been overwritten
        break;
      }
      d.entries = show->undoCount - entriesBefore;
      d.after = snapshot();
      undoable.push_back(d);
      redoable.clear();
    }
    // Undo everything, then redo everything.
    Keys end = snapshot();
    int undos = show->undoCount;
    for (int i = 0; i < undos; ++i) vd::Undo(*show);
    if (!ringFull) {
      Keys start = undoable.empty() ? end : undoable.front().before;
      ASSERT_EQ(snapshot(), start) << log;
      ++fullChecks;
    }
    for (int i = 0; i < undos; ++i) vd::Redo(*show);
    ASSERT_EQ(snapshot(), end) << log;
  }
  EXPECT_GT(fullChecks, kSequences / 2);
}

}  // namespace
