// Playback frame by frame as the viewer's loop draws it: the show's camera at the time, the
// full renderer at the viewer's size from a 6000 x 4000 picture, the frame drawn into the
// viewer, the timeline repainted and the timecode shown. "frames/s" is frames drawn per
// second of wall time; at 29.97 frames per second no frame is dropped above 30.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/CrossPlatform/native/Headless.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace {

using namespace vd;

constexpr int kPictureWidth = 6000;
constexpr int kPictureHeight = 4000;
constexpr int32_t kShowFrames = 300;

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

void FillPicture(PixelBuffer& b) {
  uint32_t seed = 7;
  for (int r = 0; r < b.Height(); ++r) {
    uint8_t* p = b.Row(r);
    for (int x = 0; x < b.Width(); ++x, p += 3) {
      seed = seed * 1103515245u + 12345u;
      p[0] = uint8_t(x * 255 / kPictureWidth + (seed >> 27));
      p[1] = uint8_t(r * 200 / kPictureHeight + (((x + r / 3) % 7) < 3 ? 60 : 0));
      p[2] = uint8_t((((x >> 5) ^ (r >> 5)) & 1) ? 50 : 0);
    }
  }
}

Show& BenchShow() {
  static Show* show = [] {
    auto* s = new Show;
    s->preparedPicture.Create(kPictureWidth, kPictureHeight, 24);
    FillPicture(s->preparedPicture);
    s->cacheSlotPicture[0] = 0;
    s->lastLoadResult = kLoadedPicture;
    s->blurFrames = 0;
    s->easeType = 3 | 16;
    s->SetAspectMode(kAspect16x9);
    s->duration = kShowFrames;
    // From the whole picture to a quarter-width crop, panning right.
    s->track.keyCount = 2;
    s->track.keys[0] = KeyFrame();
    s->track.keys[0].centerX = 3000;
    s->track.keys[0].centerY = 2000;
    s->track.keys[0].width = 6000;
    s->track.keys[1] = s->track.keys[0];
    s->track.keys[1].centerX = 4500;
    s->track.keys[1].width = 1500;
    s->track.keys[1].time = kShowFrames;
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
