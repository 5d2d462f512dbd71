/*
 * Turns a scenario's steps into window messages for the editor and its panes, and collects what
 * goes wrong as text. Clicks and drags are posted to a pane's queue, while answers to boxes and
 * file dialogs are registered as expectations before the input that brings them up. Settle() then
 * pumps the queue dry and turns unmet expectations into problems. The position helpers read the
 * live panes at the moment of the call, so call Settle() first when earlier input could scroll,
 * move or open something.
 */
#include "Tools/editorcheck/UserSteps.h"

#include <algorithm>
#include <cstdio>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/EditorWindow.h"
#include "Vellumdrifter/Main/MenuBar.h"
#include "Vellumdrifter/Stage/StageGeometry.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/TimeLine/TimelineGeometry.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vdscenario {

using namespace vd;

namespace {
constexpr uint32_t kCommandMessage = 273;
// Enough for any scenario; a pump that never runs dry is a fault of its own.
constexpr int kMostMessagesPerSettle = 200000;

// The floor of 1 keeps the division defined should the frequency come back as zero.
double Seconds() { return double(PerfCounter()) / double(std::max<int64_t>(PerfFrequency(), 1)); }

Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
}  // namespace

User::User(EditorWindow& e) : editor(e), show(e.show) {}

// Looked up afresh on each call, since panes come and go. A pane that isn't open gives null, but
// the editor itself never does.
WindowBase* User::Window(Pane pane) const {
  switch (pane) {
    case Pane::kStage: return WindowSlot<StagePane>::Live();
    case Pane::kTimeline: return WindowSlot<TimelinePane>::Live();
    case Pane::kViewer: return WindowSlot<ViewerPane>::Live();
    default: return &editor;
  }
}

void User::Menu(const char* popup, const char* label) {
  Settle();
  char shown[MenuBar::kLabelSize];
  ShortcutLabel(label, shown);
  if (!ChooseMenuItem(editor.Handle(), popup, shown)) {
    Check(false, std::string("no menu item \"") + popup + "\" / \"" + label + "\" to choose");
    return;
  }
  const std::string l = label;
  // Tested on the label as the scenario wrote it, not on the converted one, and only at its start.
  // The time noted is that of the choice, before the next Settle().
  if (l.rfind("Apply Moves and Close", 0) == 0 || l.rfind("Quit - DON'T", 0) == 0) {
    closed_ = true;
    closedAt_ = Seconds();
  }
}

void User::Key(int virtualKey) { PressKey(editor.Handle(), virtualKey); }

// The pane must exist when the step is queued, not just when it is carried out; otherwise a
// problem is recorded and the message dropped.
void User::Post(Pane pane, uint32_t message, Point at, uintptr_t wParam) {
  WindowBase* w = Window(pane);
  if (!Check(w && w->Handle(), "no such pane to click")) return;
  PostWindowMessage(w->Handle(), message, wParam, PackMouse(at.x, at.y));
}

void User::Click(Pane pane, Point at, uintptr_t modifiers) {
  Post(pane, msg::kMouseMove, at, modifiers);
  Post(pane, msg::kLButtonDown, at, modifiers | 1);
  Post(pane, msg::kLButtonUp, at, modifiers);
}

void User::RightClick(Pane pane, Point at) {
  Post(pane, msg::kRButtonDown, at, 2);
  Post(pane, msg::kRButtonUp, at, 0);
}

void User::Drag(Pane pane, Point from, Point to, uintptr_t modifiers) {
  Post(pane, msg::kMouseMove, from, modifiers);
  Post(pane, msg::kLButtonDown, from, modifiers | 1);
  // A hand moves in steps; each is a move event the pane follows.
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    // Multiplying before dividing makes the last step land exactly on `to`: from x 0 to 10 the
    // moves go to 2, 5, 7 and 10.
    Point p{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps};
    Post(pane, msg::kMouseMove, p, modifiers | 1);
  }
  Post(pane, msg::kLButtonUp, to, modifiers);
}

void User::Answer(const char* words, Reply reply) { ExpectNext({Expected::kBox, words, reply, ""}); }
void User::OpenFile(const std::string& path) { ExpectNext({Expected::kOpenDialog, "", Reply::kOk, path}); }
void User::SaveFile(const std::string& path) { ExpectNext({Expected::kSaveDialog, "", Reply::kOk, path}); }
void User::CancelFileDialog(bool save) {
  ExpectNext({save ? Expected::kSaveDialog : Expected::kOpenDialog, "", Reply::kCancel, ""});
}

// Each entry serves one run of its command; entries for the same command are used in the order
// they were added.
void User::WhenCommandRuns(int32_t command, std::function<void()> steps) {
  whenCommand_.emplace_back(command, std::move(steps));
}

void User::Settle() {
  Message m;
  int n = 0;
  // The count is tested before the peek, so no message is taken off the queue and then lost at the
  // limit.
  for (; n < kMostMessagesPerSettle && PeekNextMessage(m); ++n) {
    if (m.message == kCommandMessage && m.window == editor.Handle()) {
      auto it = std::find_if(whenCommand_.begin(), whenCommand_.end(),
                             [&](const auto& w) { return w.first == int32_t(LowWord(m.wParam)); });
      if (it != whenCommand_.end()) {
        // Moved out and erased before the call, because the steps may add entries themselves and
        // so invalidate the iterator. They run before the dispatch below, so their input is
        // already queued when the command opens its form.
        auto steps = std::move(it->second);
        whenCommand_.erase(it);
        steps();
      }
    }
    DispatchMessageTo(m);
  }
  Check(n < kMostMessagesPerSettle, "the editor never stopped taking messages");
  for (const std::string& p : SettleExpectations()) Check(false, p);
}

// Records a failure and carries on; the result is handed back so that a caller can stop early.
bool User::Check(bool ok, const std::string& what) {
  if (!ok) problems_.push_back(what);
  return ok;
}

Point User::CameraCentre() const {
  StagePane* stage = WindowSlot<StagePane>::Live();
  if (!stage) return {0, 0};
  FrameShape f = FrameGeometry(stage->camera, stage->View());
  return {f.cx, f.cy};
}

Point User::KeyMarker(int key) const {
  TimelinePane* t = WindowSlot<TimelinePane>::Live();
  if (!t || key < 0 || key >= show.KeyCount()) return {0, 0};
  // Key times count from the picture's start, so with a start of 500 a key at 1000 is looked up at
  // 1500. Taking off the scroll position gives client coordinates.
  return {t->TimeToX(show.track.keys[key].time + show.PictureStart()) - t->HorzScrollPos(), (timeline::kBarTop + timeline::kBarBottom) / 2};
}

Point User::TimelineAt(int32_t time) const {
  TimelinePane* t = WindowSlot<TimelinePane>::Live();
  if (!t) return {0, 0};
  // Unlike a key's time, `time` already includes the picture's start.
  return {t->TimeToX(time) - t->HorzScrollPos(), timeline::kBarBottom + 4};
}

Point User::PlayButton() const {
  ViewerPane* v = WindowSlot<ViewerPane>::Live();
  return v ? Centre(v->playButton.Bounds()) : Point{0, 0};
}

Point User::StopButton() const {
  ViewerPane* v = WindowSlot<ViewerPane>::Live();
  return v ? Centre(v->stopButton.Bounds()) : Point{0, 0};
}

// `descriptions` must hold at least `rows` entries. The widest one sets every horizontal place:
// with x 10 and widest 100, Slider() at 50 gives 10 + 100 + 16 + 33 = 159. Without a stage, widest
// stays 0.
FormPlaces User::FormOnStage(int x, int y, const char* const* descriptions, int rows) const {
  FormPlaces f;
  f.x = x;
  f.y = y;
  f.rows = rows;
  WindowBase* stage = Window(Pane::kStage);
  if (!stage) return f;
  ScopedSurface surface(*stage);
  // Text must be measured in the form's own font, or the computed places miss its controls.
  SetTextStyle(StandardFontHandle(FontSmall), -1, -1);
  for (int k = 0; k < rows; ++k) f.widest = std::max(f.widest, TextWidth(descriptions[k]));
  SetTextStyle(nullptr, -1, -1);
  return f;
}

uint32_t User::Pixel(Pane pane, Point at) const {
  WindowBase* w = Window(pane);
  return w && w->Handle() ? ScreenPixel(w->Handle(), at.x, at.y) : 0xFFFFFFFF;
}

}  // namespace vdscenario
