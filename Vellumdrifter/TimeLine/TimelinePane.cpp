// Placeholder: the timeline pane is being written; until then no timeline window is made.
#include "Vellumdrifter/TimeLine/TimelinePane.h"

namespace vd {

TimelinePane::TimelinePane(vd::Show& show, WindowBase* editor) : show_(show) { parent_ = editor; }
TimelinePane::~TimelinePane() { WindowSlot<TimelinePane>::Empty(); }
intptr_t TimelinePane::HandleMessage(uint32_t, uintptr_t, intptr_t) { return 1; }
void TimelinePane::Paint() {}
void TimelinePane::KeepTimeVisible() {}
void TimelinePane::ChooseScale(int32_t) {}
void TimelinePane::SetLength(int32_t) {}
int TimelinePane::KeyHit(int, int) const { return -1; }
int32_t TimelinePane::TimeToX(int32_t t) const { return t * 60 / framesPer60 + 4; }
int32_t TimelinePane::XToTime(int32_t x) const {
  int32_t t = (x - 4) * framesPer60 / 60;
  return t > 0 ? t : 0;
}

}  // namespace vd
