// The timeline repaints on every playback step: its Paint at the widest content, with a
// full show of keys, holds and eases, must leave playback its time.
#include <benchmark/benchmark.h>

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/CrossPlatform/native/Headless.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"

namespace {

using namespace vd;

class BenchEditorWindow : public WindowBase {
 public:
  BenchEditorWindow() {
    Create(nullptr, frame::kMainFrame, WindowSlot<BenchEditorWindow>::Events);
    MoveTo(MakeRect(0, 0, 1024, 768), false);
  }
};

void BM_TimelinePaint(benchmark::State& state) {
  headless::ResetWindows();
  MakeStandardFonts();
  timeScale = 3000;
  {
    Show show;
    show.duration = 20000;
    show.track.file.SetPath("C:\\Pictures\\harbour.bmp");
    show.track.keyCount = kMaxKeys;
    for (int i = 0; i < kMaxKeys; ++i) {
      KeyFrame& k = show.track.keys[i];
      k.time = i * 310;
      k.centerX = float(100 + (i / 2) * 10);  // every other pair holds still
      k.centerY = 200;
      k.width = 400;
      k.ease = float(1000 * (1 + i % 4) + 40);
    }
    BenchEditorWindow editor;
    TimelinePane timeline(show, &editor);
    timeline.framesPer60 = 5;
    timeline.SetLength(show.duration);
    currentTime = 10000;
    timeline.KeepTimeVisible();
    if (timeline.contentWidth != 32700) state.SkipWithError("content is not at its widest");
    for (auto _ : state) timeline.Paint();
  }
  DeleteStandardFonts();
  headless::ResetWindows();
}
BENCHMARK(BM_TimelinePaint)->Unit(benchmark::kMicrosecond);

}  // namespace
