/*
 * Works on the shared current time: one action moves it to the next key, another drives it through
 * every timing frame while rendering to an off-screen buffer.
 */
#include "Vellumdrifter/Main/KeyActions.h"

#include "Common/CDib/PixelBuffer.h"
#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/Platform.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Renderer.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {

namespace {
constexpr int kTimingWidth = 720;
constexpr int kTimingHeight = 484;
constexpr int32_t kTimingFrames = 300;
constexpr int64_t kTicksPerUnit = 100000;
}  // namespace

void GoToNextKey(Show& show) {
  int picture = show.PictureAt(currentTime);
  int64_t start = show.PictureStart(picture);
  int n = show.KeyCount(picture);
  for (int i = 0; i < n && i < kMaxKeys; ++i) {
    // Key times count from the picture's start: with a start of 100, a key at 50 is reached at
    // 150.
    int64_t t = show.track.keys[i].time + start;
    if (t > currentTime) {
      Seek(show, int32_t(t), true);
      return;
    }
  }
  Seek(show, 0, true);
}

// Rounds to the nearest unit: 149999 ticks give 1, 150000 give 2.
int64_t TimingCode(int64_t counterTicks) { return (counterTicks + kTicksPerUnit / 2) / kTicksPerUnit; }

void RenderTimingTest(Show& show) {
  int64_t begin = PerfCounter();
  EditorBeep();
  PixelBuffer frame(16, 16, 8);
  bool made = frame.Create(kTimingWidth, kTimingHeight, 32);
  for (currentTime = 0; currentTime < kTimingFrames; ++currentTime) {
    // Without a buffer the loop still runs, so the time ends at 300.
    if (made) RenderFrame(show, currentTime, field_mode::kProgressive, true, kTimingWidth, kTimingHeight, frame);
  }
  int64_t end = PerfCounter();
  ShowMessage("Time", long(TimingCode(end - begin)));
}

void ShowPicturePath(const Show& show) { ShowMessage(show.track.file.path); }

}  // namespace vd
