// The timeline's life, its time mapping and scale, and where its events go.
#include "Vellumdrifter/TimeLine/TimelinePane.h"

#include <algorithm>

#include "Common/CrossPlatform/Events.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/TimelineGeometry.h"

namespace vd {

using namespace timeline;

namespace {

// Values past either end stick at INT32_MIN or INT32_MAX instead of wrapping to the opposite sign
// when narrowed.
int32_t ClampToInt32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The frame rate as a whole number, at least 1 so that a damaged rate cannot divide by 0.
int32_t WholeFrameRate() { return std::max<int32_t>((int64_t(timeScale) + 50) / 100, 1); }

}  // namespace

// The slot is emptied first and filled last, so nothing finds this pane through it until the
// window, scale and length are all set. ChooseScale has to come before SetLength, because the
// content width is computed through TimeToX at the chosen scale.
TimelinePane::TimelinePane(vd::Show& show, WindowBase* editor) : show_(show) {
  WindowSlot<TimelinePane>::Empty();
  scrubbing = false;
  dragKey = -1;
  parent_ = editor;
  Create(editor, kFrameFlags, WindowSlot<TimelinePane>::Events);
  ShowScrollBars(true, false);
  ChooseScale(show_.duration);
  SetLength(show_.duration);
  Show(1);
  WindowSlot<TimelinePane>::Fill(this);
}

TimelinePane::~TimelinePane() { WindowSlot<TimelinePane>::Empty(); }

int32_t TimelinePane::Scale() const { return std::max(framesPer60, kSmallestScale); }

// Gives a content coordinate; subtract the scroll position for a window x. The product is taken in
// 64 bits because a long time multiplied by the pixels would not fit in 32.
int32_t TimelinePane::TimeToX(int32_t t) const {
  return ClampToInt32(int64_t(t) * kPixelsPerScale / Scale() + kTimeOrigin);
}

// Inverse of TimeToX for a content x, so callers add the scroll position first. Anything left of
// the origin gives 0, but there is no upper limit, so an x past the show's end gives a time past
// it. Both divisions truncate: where one pixel covers several frames, a time converted to x and
// back can come out earlier.
int32_t TimelinePane::XToTime(int32_t x) const {
  int64_t t = (int64_t(x) - kTimeOrigin) * Scale() / kPixelsPerScale;
  return t > 0 ? ClampToInt32(t) : 0;
}

int32_t TimelinePane::HitTolerance() const {
  // At a scale of 1 half the scale is 0 and no key could ever be hit or selected; a key
  // exactly at the time still is.
  return std::max<int32_t>(std::min(Scale() / 2, kHitToleranceLimit), 1);
}

// Unlike HitTolerance this may be 0, at a scale of 1. MoveDraggedKey then deletes only a key
// dropped before the picture's start, where its time is negative.
int32_t TimelinePane::DropDeleteTime() const { return std::min(Scale() / 2, kDropDeleteLimit); }

void TimelinePane::ChooseScale(int32_t duration) {
  // timeScale is the rate times 100, so 2997 gives (2997 + 50) / 100 = 30.
  int32_t f = WholeFrameRate();
  if (duration < int64_t(kShortShowSeconds) * f) {
    framesPer60 = kShortShowScale;
  } else if (duration < int64_t(kMediumShowSeconds) * f) {
    framesPer60 = kMediumShowScale;
  } else {
    // Long shows get one second per kPixelsPerScale pixels.
    framesPer60 = f;
  }
}

// The width depends on the scale as well as the duration, so call this again after framesPer60
// changes. A negative duration counts as 0.
void TimelinePane::SetLength(int32_t duration) {
  contentWidth = std::min(TimeToX(std::max(duration, int32_t(0))), kMaxContentWidth);
  Layout();
}

void TimelinePane::KeepTimeVisible() {
  Rect client;
  if (!ClientRect(client)) return;
  int32_t x = TimeToX(currentTime);
  int hx = HorzScrollPos();
  // Scrolls only when the cursor has left the view, and then centres it. With a client 600 wide,
  // scroll 0 and x = 900, the new position is 900 - 300 = 600.
  if (x < hx + client.left || x > hx + client.right) SetHorzScrollPos(std::max(0, x - RectWidth(client) / 2), false);
  Paint();
}

// Returns a key's index, or -1 for none. Index 0 is a real hit, yet OnLeftDown neither drags nor
// scrubs on it.
int TimelinePane::KeyHit(int mx, int my) const {
  if (my < kBarTop || my > kBarBottom) return -1;
  int64_t t = XToTime(mx + HorzScrollPos());
  int64_t start = show_.PictureStart();
  int n = std::clamp(show_.KeyCount(), 0, kMaxKeys);
  for (int i = 0; i < n; ++i) {
    // Key times count from the picture's start while t counts from the show's, hence the added
    // start.
    int64_t distance = int64_t(show_.track.keys[i].time) + start - t;
    if (distance < 0) distance = -distance;
    // The first key in range wins, not the nearest: with a tolerance of 15 and keys at 100 and
    // 110, a click at 108 returns the key at 100.
    if (distance < HitTolerance()) return i;
  }
  return -1;
}

intptr_t TimelinePane::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case msg::kMove:
    case msg::kSize:
      Layout();
      break;
    case msg::kPaint:
      Paint();
      break;
    case msg::kClose:
      // A close request applies the show, as the editor window's does.
      PostQuit(0);
      break;
    case msg::kKeyDown:
    case msg::kChar:
      if (message == msg::kKeyDown && int(wParam) == kShiftKey) break;
      if (EditorLink* link = RegisteredEditorLink()) {
        if (WindowBase* editor = link->MainWindow()) editor->HandleMessage(message, wParam, lParam);
      }
      break;
    case msg::kHScroll:
      HandleScroll(message, LowWord(wParam), kScrollLineStep);
      break;
    case msg::kMouseMove:
      OnMouseMove(MouseX(lParam), MouseY(lParam));
      break;
    case msg::kLButtonDown:
      OnLeftDown(MouseX(lParam), MouseY(lParam));
      break;
    case msg::kLButtonUp:
      OnLeftUp(MouseX(lParam), wParam);
      break;
    case msg::kRButtonUp:
      OnRightUp(MouseX(lParam), MouseY(lParam));
      break;
    // Forgets the drag without moving a key; a button release that follows still seeks to the
    // pointer.
    case msg::kCancelDrag:
      scrubbing = false;
      dragKey = -1;
      break;
    default:
      break;
  }
  return 1;
}

int32_t EnlargedScale(int32_t framesPer60, int32_t f) {
  f = std::max(f, int32_t(1));
  int64_t m = std::min<int64_t>(int64_t(kLargestScaleSeconds) * f, 2 * int64_t(framesPer60));
  // Above one second the scale stays a whole number of seconds: at f = 24, 30 doubles to 60 and
  // drops to 48. At or below f the doubled value stands.
  if (m > f) m -= m % f;
  return ClampToInt32(std::max<int64_t>(m, kSmallestScale));
}

int32_t ContractedScale(int32_t framesPer60, int32_t f) {
  // Halves the scale but stops at a quarter second. At f = 30 the steps go 30, 15, 5 and then stay
  // at 5, since max(7, 2) = 7 rounds down to 5 again.
  int32_t m = std::max(f / 4, framesPer60 / 2);
  int32_t v = m - m % kContractStep;
  // Below one step of 5 the halved scale stands as it is, and never below 1.
  if (v < kSmallestScale) v = std::max(m, kSmallestScale);
  return v;
}

}  // namespace vd
