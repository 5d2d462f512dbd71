// Where the timeline sits: right-aligned in the band at the bottom of the editor window,
// beside the status panel, never wider than its content.
#include <algorithm>

#include "Vellumdrifter/TimeLine/TimelineGeometry.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"

namespace vd {

using namespace timeline;

void TimelinePane::Layout() {
  Rect r;
  if (!parent_) {
    SetRect(r, 0, 0, kNoParentWidth, kNoParentHeight);
  } else {
    if (!parent_->WindowRect(r)) return;
    int m = HScrollArrowWidth();
    r.top = r.bottom - m - kBandHeight;
    InflateRect(r, -m, -m);
    int w = RectWidth(r);
    r.left = r.right - std::min(w - w / kWidthShareDivisor, contentWidth - 1);
  }
  SetScrollRanges(contentWidth, 0, RectWidth(r), 0, true);
  ShowScrollBars(true, false);
  MoveTo(r, true);
}

}  // namespace vd
