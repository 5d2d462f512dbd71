// Playback frame by frame as the viewer's loop draws it: the show's camera at the time, the
// full renderer at the viewer's size from a 6000 x 4000 picture, the frame drawn into the
// viewer, the timeline repainted and the timecode shown. "frames/s" is frames drawn per
// second of wall time; at 29.97 frames per second no frame is dropped above 30.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/CrossPlatform/native/Headless.h"
#include "bench/PlaybackShow.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace {

using namespace vd;

constexpr int32_t kShowFrames = vdbench::kPlaybackFrames;

class BenchEditorWindow : public WindowBase {
 public:
  BenchEditorWindow() {
    Create(nullptr, frame::kMainFrame, WindowSlot<BenchEditorWindow>::Events);
    MoveTo(MakeRect(0, 0, 1600, 1000), false);
  }
};

// The stage's working camera, without a stage window.
class BenchLink : public EditorLink {
 public:
  KeyFrame camera;
  KeyFrame* StageCamera() override { return &camera; }
};

Show& BenchShow() {
  static Show* show = [] {
    auto* s = new Show;
    vdbench::MakePlaybackShow(*s);
    return s;
  }();
  return *show;
}

// Arguments: viewer width, threads.
void BM_PlaybackFrame(benchmark::State& state) {
  headless::ResetWindows();
  MakeStandardFonts();
  timeScale = 2997;
  multiProcess = state.range(1) == 2;
  multiProcOffset = 0;
  Show& show = BenchShow();
  BenchLink link;
  RegisterEditorLink(&link);
  {
    BenchEditorWindow editor;
    TimelinePane timeline(show, &editor);
    ViewerPane viewer(show, &editor);
    int width = int(state.range(0));
    viewer.MoveTo(MakeRect(100, 100, 100 + width, 200), false);
    Rect area = viewer.PictureArea();
    int32_t t = 0;
    for (auto _ : state) {
      Seek(show, t, false);
      viewer.Redraw(true);
      timeline.KeepTimeVisible();
      viewer.ShowTime(t);
      t = (t + 1) % kShowFrames;
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["height"] = double(RectHeight(area));
  }
  UnregisterEditorLink(&link);
  multiProcess = false;
  DeleteStandardFonts();
  headless::ResetWindows();
}
BENCHMARK(BM_PlaybackFrame)
    ->ArgNames({"width", "threads"})
    ->ArgsProduct({{320, 640, 960}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

}  // namespace
