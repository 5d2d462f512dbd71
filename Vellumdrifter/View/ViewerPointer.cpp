// The viewer's buttons and the timecode prompt: a release over a button acts on it, a
// double click on the timecode asks for a time.
#include "Common/CrossPlatform/StandardDialogs.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/Timecode.h"
#include "Vellumdrifter/View/ViewerMetrics.h"
#include "Vellumdrifter/View/ViewerPane.h"
#include "Common/CrossPlatform/Surface.h"

namespace vd {

using namespace viewer;

void ViewerPane::PointerReleased(int x, int y) {
  // A drag that began on another pane ends wherever the button comes up.
  if (EditorLink* link = RegisteredEditorLink()) {
    if (WindowBase* timeline = link->TimelineWindow()) timeline->HandleMessage(msgCancelDrag, 0, 0);
    if (WindowBase* stage = link->StageWindow()) stage->HandleMessage(msgCancelDrag, 0, 0);
  }
  bool back, stop, play, key;
  {
    ScopedSurface drawing(*this);
    back = backButton.HitTest(x, y, BitmapButton::kNormal);
    stop = stopButton.HitTest(x, y, BitmapButton::kNormal);
    play = playButton.HitTest(x, y, BitmapButton::kNormal);
    key = keyButton.HitTest(x, y, BitmapButton::kNormal);
  }
  if (back) Play(-1);
  if (stop) Play(0);
  if (play) Play(1);
  if (key) SetKeyAtCurrentTime(show_);
}

void ViewerPane::AskForTimecode() {
  char text[kPromptTextSize] = {0};
  static_assert(kTimecodeSize <= kPromptTextSize);
  FormatTimecode(text, currentTime, false);
  PromptText(text, kPromptCaption, kPromptLine, "");
  int32_t frames = currentTime;
  ParseTimecode(frames, text);
  Seek(show_, frames, true);
}

}  // namespace vd
