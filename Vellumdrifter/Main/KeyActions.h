// The keys that act without a menu item: the next key, the render timing test and the
// picture's path.
#pragma once

#include <cstdint>

namespace vd {

class Show;

// Tab: the first key later than the current time, or time 0 after the last one.
void GoToNextKey(Show& show);
// "d": renders 300 frames and tells the time taken in units of 100000 counter ticks; the
// current time is left at 300.
void RenderTimingTest(Show& show);
// The code the timing test reports for a counter difference.
int64_t TimingCode(int64_t counterTicks);
// F12: the picture's file path.
void ShowPicturePath(const Show& show);

}  // namespace vd
