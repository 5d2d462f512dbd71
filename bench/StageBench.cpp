// The stage at a 1280 x 1024 editor over a 6000 x 4000 picture: a full repaint at each zoom
// (the reduced copy made once beforehand, as the first paint after a zoom makes it), making
// that copy, and one drag step (rubber band erased, camera moved, band drawn, status panel,
// the viewer's quick frame).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/CrossPlatform/native/Headless.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/Stage/StagePicture.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace {

using namespace vd;

// StageRig puts a stage, and if asked a viewer, under a bare editor window on the headless
// backend, all showing the one Show from BenchShow. The paint and drag benchmarks drive that stage
// through Paint and HandleMessage, while the reduced copy is timed directly on a StagePictureCopy
// without windows. The rig registers an EditorLink, through which other code reaches the stage's
// camera.
constexpr int kPictureWidth = 6000;
constexpr int kPictureHeight = 4000;

class StageBenchEditor : public WindowBase {
 public:
  StageBenchEditor() {
    Create(nullptr, frame::kMainFrame, WindowSlot<StageBenchEditor>::Events);
    MoveTo(MakeRect(0, 0, 1280, 1024), false);
  }
};

// The camera is null until the rig sets the stage, which covers the time while the StagePane is
// being constructed.
class StageBenchLink : public EditorLink {
 public:
  StagePane* stage = nullptr;
  KeyFrame* StageCamera() override { return stage ? &stage->camera : nullptr; }
};

// Built on first use and kept until the process ends, so the 72,000,000 bytes of pixels are filled
// once for all benchmarks.
Show& BenchShow() {
  static Show* show = [] {
    auto* s = new Show;
    s->preparedPicture.Create(kPictureWidth, kPictureHeight, 24);
    PixelBuffer& b = s->preparedPicture;
    for (int r = 0; r < b.Height(); ++r) {
      uint8_t* p = b.Row(r);
      for (int x = 0; x < b.Width(); ++x, p += 3) {
        p[0] = uint8_t(x * 255 / kPictureWidth);
        p[1] = uint8_t(r * 255 / kPictureHeight);
        // A checker of 32-pixel squares: x = 40, r = 10 gives 1 ^ 0, so 200; x = 40, r = 40 gives
        // 1 ^ 1, so 40.
        p[2] = uint8_t((((x >> 5) ^ (r >> 5)) & 1) ? 200 : 40);
      }
    }
    s->track.keyCount = 1;
    s->track.keys[0].centerX = 1500;
    s->track.keys[0].centerY = 1000;
    s->track.keys[0].width = 2000;
    s->track.keys[0].roll = 10;
    return s;
  }();
  return *show;
}

struct StageRig {
  StageBenchLink link;
  std::unique_ptr<StageBenchEditor> editor;
  std::unique_ptr<StagePane> stage;
  std::unique_ptr<ViewerPane> viewer;
  explicit StageRig(float scale, bool withViewer) {
    headless::ResetWindows();
    MakeStandardFonts();
    // Registered before the panes exist and unregistered after they are gone, so the link is in
    // place for their whole life.
    RegisterEditorLink(&link);
    editor = std::make_unique<StageBenchEditor>();
    stage = std::make_unique<StagePane>(BenchShow(), editor.get());
    link.stage = stage.get();
    stage->scale = scale;
    if (withViewer) viewer = std::make_unique<ViewerPane>(BenchShow(), editor.get());
    // Comes after the scale is set, so the reduced copy is made for the zoom being timed and not
    // inside the loop.
    stage->Paint();
  }
  ~StageRig() {
    // The panes go before the editor, because they were created with a pointer to it.
    viewer.reset();
    stage.reset();
    editor.reset();
    UnregisterEditorLink(&link);
    DeleteStandardFonts();
    headless::ResetWindows();
  }
};

// Argument: the zoom in percent.
void BM_StagePaint(benchmark::State& state) {
  StageRig rig(float(state.range(0)) * 0.01f, false);
  for (auto _ : state) rig.stage->Paint();
}
BENCHMARK(BM_StagePaint)->Arg(100)->Arg(50)->Arg(25)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_StageReducedCopy(benchmark::State& state) {
  Show& show = BenchShow();
  const float s = float(state.range(0)) * 0.01f;
  // A zoom of 25 gives 0.25 and a copy of 1500 x 1000.
  const int w = int(float(kPictureWidth) * s), h = int(float(kPictureHeight) * s);
  StagePictureCopy copy;
  for (auto _ : state) {
    // Dropping the copy makes each pass build it anew; otherwise later passes could be answered
    // from the one kept.
    copy.Forget();
    benchmark::DoNotOptimize(copy.For(show, show.preparedPicture, w, h).Pixels());
  }
}
BENCHMARK(BM_StageReducedCopy)->Arg(50)->Arg(25)->Arg(10)->Unit(benchmark::kMillisecond);

// Arguments: the zoom in percent, 1 with the viewer's quick frame.
void BM_StageDragStep(benchmark::State& state) {
  StageRig rig(float(state.range(0)) * 0.01f, state.range(1) != 0);
  StagePane& stage = *rig.stage;
  const FrameShape f = FrameGeometry(stage.camera, stage.View());
  // The button goes down once, on the camera frame's centre, so the loop times only the moves.
  stage.HandleMessage(msg::kLButtonDown, 0, PackMouse(f.cx, f.cy));
  int step = 0;
  for (auto _ : state) {
    // dx runs from -20 to 19 and starts over, with half of it vertically: step 0 moves to (-20,
    // -10), step 39 to (19, 9). Successive positions always differ, so no move repeats the last
    // one.
    const int dx = (step++ % 40) - 20;
    stage.HandleMessage(msg::kMouseMove, 0, PackMouse(f.cx + dx, f.cy + dx / 2));
  }
  // Ends the drag before the rig takes the windows down.
  stage.HandleMessage(msgCancelDrag, 0, 0);
}
BENCHMARK(BM_StageDragStep)->Args({25, 0})->Args({25, 1})->Args({10, 1})->Unit(benchmark::kMillisecond);

}  // namespace
