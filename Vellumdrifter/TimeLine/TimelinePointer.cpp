// The pointer over the timeline: scrubbing the time, dragging a key to another time (with
// Shift, the later keys too), dropping it at the start to delete it, and the right click
// that opens a key's options.
#include <algorithm>
#include <cstring>

#include "Common/CrossPlatform/Cursors.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/KeyOptionsDialog.h"
#include "Vellumdrifter/TimeLine/TimelineGeometry.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"

namespace vd {

using namespace timeline;

namespace {

int KeysInUse(const Show& show) { return std::clamp(show.KeyCount(), 0, kMaxKeys); }

bool SameBytes(const KeyFrame& a, const KeyFrame& b) {
  uint8_t x[KeyFrame::kRecordSize], y[KeyFrame::kRecordSize];
  a.ToBytes(x);
  b.ToBytes(y);
  return std::memcmp(x, y, sizeof x) == 0;
}

// Sorts the keys after a drag. The undo entries just recorded (`entries` of them) name keys
// by their place before the sort; each is renamed to where its key went, or undoing a key
// that passed a neighbour would overwrite the neighbour. Returns where key `follow` went.
int SortKeysKeepingUndo(Show& show, int entries, int follow) {
  const int n = KeysInUse(show);
  KeyFrame before[kMaxKeys];
  std::copy(show.track.keys, show.track.keys + n, before);
  SortKeys(show);
  int moved[kMaxKeys];
  bool taken[kMaxKeys] = {};
  for (int j = 0; j < n; ++j) {
    moved[j] = j;
    for (int k = 0; k < n; ++k) {
      if (!taken[k] && SameBytes(before[j], show.track.keys[k])) {
        taken[k] = true;
        moved[j] = k;
        break;
      }
    }
  }
  entries = std::min(entries, std::min(show.undoCount, int32_t(kHistorySize)));
  for (int e = 0; e < entries; ++e) {
    KeyFrame& entry = show.history[((show.historyPosition - e) % kHistorySize + kHistorySize) % kHistorySize];
    if (entry.historyOperation >= 0 && entry.historyOperation < n) entry.historyOperation = int16_t(moved[entry.historyOperation]);
  }
  return follow >= 0 && follow < n ? moved[follow] : follow;
}

}  // namespace

void TimelinePane::InvertFeedback(int x) {
  ScopedSurface surface(*this);
  InvertEllipse(MakeRect(x - kMarkerHalf, kFeedbackTop, x + kMarkerHalf, kFeedbackBottom), 1);
}

void TimelinePane::OnMouseMove(int mx, int my) {
  EditorLink* link = RegisteredEditorLink();
  int32_t t = XToTime(mx + HorzScrollPos());
  if (scrubbing) {
    // The viewer follows the pointer; the timeline's own cursor moves on release.
    Seek(show_, t, false);
    if (link) {
      link->ShowViewerTime(currentTime);
      link->RedrawViewer(false);
    }
  } else if (dragKey > 0) {
    InvertFeedback(feedbackX_);
    InvertFeedback(mx);
    feedbackX_ = mx;
    if (link) link->ShowViewerTime(t);
  } else {
    SetCursorShape(KeyHit(mx, my) > 0 ? kCursorHorizontalSizing : kCursorArrow);
  }
}

void TimelinePane::OnLeftDown(int mx, int my) {
  pressContentX = mx + HorzScrollPos();
  int i = KeyHit(mx, my);
  if (i > 0) {
    dragKey = i;
    feedbackX_ = mx;
    InvertFeedback(mx);
  } else if (i < 0) {
    scrubbing = true;
  }
}

void TimelinePane::OnLeftUp(int mx, uintptr_t modifiers) {
  EditorLink* link = RegisteredEditorLink();
  scrubbing = false;
  if (link) {
    if (WindowBase* stage = link->StageWindow()) stage->HandleMessage(msgCancelDrag, 0, 0);
  }
  int32_t tp = XToTime(pressContentX);
  int32_t tr = XToTime(mx + HorzScrollPos());
  // The key may have gone while the button was held (a key command from the keyboard).
  if (dragKey > 0 && dragKey < KeysInUse(show_) && tp != tr) MoveDraggedKey(tp, tr, (modifiers & kShiftHeld) != 0);
  // A click anywhere on the timeline sets the current time.
  Seek(show_, tr, true);
  if (link) link->DrawStatusPanel(WorkingCamera());
  dragKey = -1;
}

void TimelinePane::MoveDraggedKey(int32_t tp, int32_t tr, bool shiftLater) {
  int entries = 0;
  if (shiftLater) {
    const int64_t after = int64_t(tp) - show_.PictureStart();
    for (int j = 0; j < KeysInUse(show_); ++j) entries += show_.track.keys[j].time > after;
    ShiftKeysAfter(show_, tp, tr - tp);
  }
  KeyFrame key;
  show_.GetKey(dragKey, key);
  PushHistory(show_, key, int16_t(dragKey));
  ++entries;
  key.time = int32_t(std::clamp<int64_t>(int64_t(tr) - show_.PictureStart(), INT32_MIN, INT32_MAX));
  show_.SetKey(dragKey, key);
  int sorted = SortKeysKeepingUndo(show_, entries, dragKey);
  if (key.time < DropDeleteTime()) DeleteKey(show_, sorted);
}

void TimelinePane::OnRightUp(int mx, int my) {
  int i = KeyHit(mx, my);
  if (i < 0) return;
  KeyFrame key;
  show_.GetKey(i, key);
  // Recorded first, so that whatever the dialog does can be undone in one step.
  PushHistory(show_, key, int16_t(i));
  EditorLink* link = RegisteredEditorLink();
  WindowBase* stage = link ? link->StageWindow() : nullptr;
  Rect stageRect, ownRect;
  if (!stage || !stage->WindowRect(stageRect)) stageRect = Rect();
  if (!WindowRect(ownRect)) ownRect = Rect();
  if (KeyOptionsDialog(stage, ownRect.left - stageRect.left + mx, RectHeight(stageRect) - kOptionsDialogRise, key, false)) {
    show_.SetKey(i, key);
  }
  Seek(show_, XToTime(mx + HorzScrollPos()), true);
}

}  // namespace vd
