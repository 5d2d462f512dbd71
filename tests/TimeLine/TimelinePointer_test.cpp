// The pointer on the timeline as a user's event sequences: clicks and scrubs set the time,
// drags move keys, drops at the start delete them, a right click opens a key's options.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/CrossPlatform/Cursors.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "TimeLine/TimelineFixture.h"

namespace vdtest {
namespace {

using vd::msg::kLButtonDown;
using vd::msg::kLButtonUp;
using vd::msg::kMouseMove;
using vd::msg::kRButtonUp;

class TimelinePointerTest : public TimelineTest {
 protected:
  void SetUp() override {
    TimelineTest::SetUp();
    PlaceKeys({0, 20, 40, 80, 120});
    OpenTimeline();
    ASSERT_EQ(timeline->framesPer60, 10);  // 6 pixels per frame, time 0 at x = 4
  }
  int X(int32_t t) const { return timeline->TimeToX(t); }
  int CancelsToStage() const {
    return int(std::count_if(stage->seen.begin(), stage->seen.end(),
                             [](const auto& e) { return e.first == vd::msgCancelDrag; }));
  }
};

TEST_F(TimelinePointerTest, DraggingAKeyMovesItAndRecordsTheOldTime) {
  Drag(X(40), X(60));
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 60, 80, 120}));
  EXPECT_EQ(vd::currentTime, 60);
  EXPECT_TRUE(show->modified);
  EXPECT_EQ(show->undoCount, 1);
  EXPECT_EQ(show->history[show->historyPosition].time, 40);
  EXPECT_EQ(timeline->dragKey, -1);
  EXPECT_EQ(CancelsToStage(), 1);
  EXPECT_NE(std::find(link.calls.begin(), link.calls.end(), "status"), link.calls.end());
  vd::Undo(*show);
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 40, 80, 120}));
}

TEST_F(TimelinePointerTest, DroppingAKeyNearTheStartDeletesIt) {
  struct Case {
    int32_t dropAt;
    std::vector<int32_t> expected;
  } cases[] = {
      {2, {0, 20, 80, 120}},     // under 5 frames: gone
      {4, {0, 20, 80, 120}},
      {5, {0, 5, 20, 80, 120}},  // 5 frames: stays, sorted into place
  };
  for (const Case& c : cases) {
    PlaceKeys({0, 20, 40, 80, 120});
    Drag(X(40), X(c.dropAt));
    EXPECT_EQ(KeyTimes(), c.expected) << "dropped at " << c.dropAt;
  }
}

TEST_F(TimelinePointerTest, DeletedDropComesBackWithUndo) {
  Drag(X(80), X(2));
  ASSERT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 40, 120}));
  vd::Undo(*show);  // the deletion
  vd::Undo(*show);  // the move
  vd::SortKeys(*show);
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 40, 80, 120}));
  EXPECT_EQ(KeyIdentities(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TimelinePointerTest, ShiftDragMovesTheLaterKeysToo) {
  Drag(X(40), X(60), vd::kShiftHeld);
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 60, 100, 140}));
  EXPECT_EQ(KeyIdentities(), (std::vector<int>{0, 1, 2, 3, 4}));
  // Without Shift only the dragged key moves.
  PlaceKeys({0, 20, 40, 80, 120});
  Drag(X(40), X(60));
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 60, 80, 120}));
}

// A key dragged past its neighbours is undone where it now stands, so the neighbours keep
// their values.
TEST_F(TimelinePointerTest, UndoOfAKeyDraggedPastOthersRestoresEveryKey) {
  Drag(X(20), X(100));
  ASSERT_EQ(KeyTimes(), (std::vector<int32_t>{0, 40, 80, 100, 120}));
  ASSERT_EQ(KeyIdentities(), (std::vector<int>{0, 2, 3, 1, 4}));
  vd::Undo(*show);
  vd::SortKeys(*show);
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 40, 80, 120}));
  EXPECT_EQ(KeyIdentities(), (std::vector<int>{0, 1, 2, 3, 4}));

  // Shift-dragging backwards: the later keys pass keys that stay.
  PlaceKeys({0, 20, 40, 80, 120});
  Drag(X(80), X(30), vd::kShiftHeld);  // 120 moves to 70, 80 to 30
  ASSERT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 30, 40, 70}));
  while (show->undoCount > 0) vd::Undo(*show);
  vd::SortKeys(*show);
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 40, 80, 120}));
  EXPECT_EQ(KeyIdentities(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TimelinePointerTest, TheFirstKeyDoesNotDrag) {
  Drag(X(0), X(30));
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 40, 80, 120}));
  EXPECT_EQ(show->undoCount, 0);
  EXPECT_EQ(vd::currentTime, 30);  // the release still sets the time
}

TEST_F(TimelinePointerTest, ADragCancelledFromAnotherPaneChangesNothing) {
  Mouse(kLButtonDown, X(40), 20);
  Mouse(kMouseMove, X(50), 20);
  EXPECT_EQ(timeline->dragKey, 2);
  timeline->HandleMessage(vd::msgCancelDrag, 0, 0);
  EXPECT_EQ(timeline->dragKey, -1);
  Mouse(kMouseMove, X(60), 20);
  Mouse(kLButtonUp, X(60), 20);
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 40, 80, 120}));
  EXPECT_EQ(show->undoCount, 0);
  EXPECT_FALSE(show->modified);
}

TEST_F(TimelinePointerTest, ScrubbingMovesTheViewerAndTheCursorOnRelease) {
  timeline->Paint();
  const vd::Color red = vd::RgbColor(255, 0, 0);
  ASSERT_EQ(At(X(0), 40), red);
  Mouse(kLButtonDown, X(50), 40);  // below the bar: no key
  EXPECT_TRUE(timeline->scrubbing);
  link.calls.clear();
  Mouse(kMouseMove, X(70), 40);
  EXPECT_EQ(vd::currentTime, 70);
  EXPECT_EQ(link.calls, (std::vector<std::string>{"time 70", "viewer quick"}));
  EXPECT_NE(At(X(70), 40), red);  // the timeline's own cursor waits for the release
  Mouse(kLButtonUp, X(90), 40);
  EXPECT_FALSE(timeline->scrubbing);
  EXPECT_EQ(vd::currentTime, 90);
  EXPECT_EQ(At(X(90), 40), red);
  EXPECT_NE(At(X(0), 40), red);
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 40, 80, 120}));
  // A cancel ends a scrub as well.
  Mouse(kLButtonDown, X(50), 40);
  timeline->HandleMessage(vd::msgCancelDrag, 0, 0);
  Mouse(kMouseMove, X(10), 40);
  EXPECT_EQ(vd::currentTime, 90);
}

TEST_F(TimelinePointerTest, DragFeedbackIsARingThatLeavesNoTrace) {
  timeline->Paint();
  std::vector<vd::Color> before;
  for (int x = 0; x < 400; ++x)
    for (int y = 14; y < 30; ++y) before.push_back(At(x, y));
  Mouse(kLButtonDown, X(40), 20);
  Mouse(kMouseMove, X(55), 20);
  EXPECT_NE(At(X(55) - 6, 22), before[size_t(X(55) - 6) * 16 + 8]);  // the ring's left edge
  Mouse(kMouseMove, X(58), 20);
  timeline->HandleMessage(vd::msgCancelDrag, 0, 0);
  // Drawing the ring where it was and where it goes leaves only the last one.
  std::vector<vd::Color> after;
  for (int x = 0; x < 400; ++x)
    for (int y = 14; y < 30; ++y) after.push_back(At(x, y));
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    int x = int(i / 16);
    if (before[i] != after[i]) {
      ++changed;
      EXPECT_LE(std::abs(x - X(58)), 6) << "left at x " << x;
    }
  }
  EXPECT_GT(changed, 0);
}

TEST_F(TimelinePointerTest, PointerShapeOverKeys) {
  Mouse(kMouseMove, X(40), 20);
  EXPECT_EQ(vd::CurrentCursorShape(), 9);
  Mouse(kMouseMove, X(0), 20);  // the first key cannot be dragged
  EXPECT_EQ(vd::CurrentCursorShape(), 1);
  Mouse(kMouseMove, X(60), 20);
  EXPECT_EQ(vd::CurrentCursorShape(), 1);
}

TEST_F(TimelinePointerTest, RightClickRecordsOneUndoEntryBeforeTheOptions) {
  show->track.keys[2].ease = 2040.0f;
  const vd::KeyFrame before = show->track.keys[2];
  Mouse(kRButtonUp, X(41), 20);
  ASSERT_EQ(show->undoCount, 1);
  const vd::KeyFrame& entry = show->history[show->historyPosition];
  EXPECT_EQ(entry.historyOperation, 2);
  EXPECT_EQ(entry.time, before.time);
  EXPECT_EQ(entry.centerX, before.centerX);
  EXPECT_EQ(entry.ease, before.ease);
  EXPECT_EQ(vd::currentTime, 41);
  // The first key has options too; away from the keys nothing is recorded.
  Mouse(kRButtonUp, X(0), 20);
  EXPECT_EQ(show->undoCount, 2);
  EXPECT_EQ(show->history[show->historyPosition].historyOperation, 0);
  Mouse(kRButtonUp, X(60), 20);
  Mouse(kRButtonUp, X(40), 40);
  EXPECT_EQ(show->undoCount, 2);
  EXPECT_EQ(vd::currentTime, 0);
}

TEST_F(TimelinePointerTest, KeysGoToTheEditorWindowExceptShift) {
  vd::headless::SetFocusWindow(timeline->Handle());
  vd::headless::PostKey(16);
  vd::headless::PostKey('A');
  vd::headless::PostChar('q');
  Pump();
  ASSERT_EQ(editor->seen.size(), 2u);
  EXPECT_EQ(editor->seen[0], std::make_pair(vd::msg::kKeyDown, uintptr_t('A')));
  EXPECT_EQ(editor->seen[1], std::make_pair(vd::msg::kChar, uintptr_t('q')));
}

TEST_F(TimelinePointerTest, WithoutAnEditorNothingIsHandedOn) {
  vd::UnregisterEditorLink(&link);
  Drag(X(40), X(60));
  timeline->HandleMessage(vd::msg::kKeyDown, 'A', 0);
  Mouse(kRButtonUp, X(60), 20);
  EXPECT_EQ(KeyTimes(), (std::vector<int32_t>{0, 20, 60, 80, 120}));
  EXPECT_TRUE(editor->seen.empty());
  EXPECT_EQ(CancelsToStage(), 0);
  vd::RegisterEditorLink(&link);
}

}  // namespace
}  // namespace vdtest
