// Rendering frames of a show over a 6000 x 4000 24-bit picture through the real frame
// renderer: single frames at two output sizes, three camera views, both qualities, one
// thread and two; and the reference job, 300 frames of a linear zoom and pan. Every figure
// includes "frames/cpu_s": frames rendered per second of the process's CPU time (both
// threads count).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Common/CDib/PixelBuffer.h"
#include "Vellumdrifter/Doc/Renderer.h"
#include "Vellumdrifter/Doc/Show.h"

namespace {

constexpr int kPictureWidth = 6000;
constexpr int kPictureHeight = 4000;

// Detail at every scale: smooth gradients, fine stripes that alias when sampled badly,
// a checkerboard and noise.
void FillPicture(vd::PixelBuffer& b) {
  uint32_t seed = 2024;
  for (int r = 0; r < b.Height(); ++r) {
    uint8_t* p = b.Row(r);
    for (int x = 0; x < b.Width(); ++x, p += 3) {
      seed = seed * 1103515245u + 12345u;
      uint32_t noise = seed >> 26;
      uint32_t stripes = ((x + r / 3) % 7) < 3 ? 60 : 0;
      uint32_t check = (((x >> 5) ^ (r >> 5)) & 1) ? 50 : 0;
      p[0] = uint8_t((x * 255 / kPictureWidth + noise) & 0xFF);
      p[1] = uint8_t((r * 200 / kPictureHeight + stripes + noise) & 0xFF);
      p[2] = uint8_t((check + ((x * r) >> 12) % 120 + noise) & 0xFF);
    }
  }
}

vd::Show& BenchShow() {
  static vd::Show* show = [] {
    auto* s = new vd::Show;
    s->preparedPicture.Create(kPictureWidth, kPictureHeight, 24);
    FillPicture(s->preparedPicture);
    s->cacheSlotPicture[0] = 0;
    s->lastLoadResult = vd::kLoadedPicture;
    s->blurFrames = 0;
    s->easeType = 3 | 16;  // no slows, no curves: straight lines at constant speed
    return s;
  }();
  return *show;
}

// One key: the camera stays where it is put.
void HoldCamera(vd::Show& show, float centerX, float centerY, float width, float roll) {
  show.track.keyCount = 1;
  show.track.keys[0] = vd::KeyFrame();
  show.track.keys[0].centerX = centerX;
  show.track.keys[0].centerY = centerY;
  show.track.keys[0].width = width;
  show.track.keys[0].roll = roll;
  show.preparedPicture.useRotation = roll != 0;
}

enum View { kZoomOut, kQuarterCrop, kRolled };

void Prepare(vd::Show& show, int width, bool draft, bool twoThreads) {
  show.SetAspectMode(width == 720 ? vd::kAspect4x3 : vd::kAspect16x9);
  show.draftRender = draft;
  vd::multiProcess = twoThreads;
  vd::multiProcOffset = 0;
}

// Arguments: output width (720 → 720 x 486, 1920 → 1920 x 1080), view, draft (0/1), threads.
void BM_RenderFrame(benchmark::State& state) {
  vd::Show& show = BenchShow();
  const int width = int(state.range(0));
  const int height = width == 720 ? 486 : 1080;
  Prepare(show, width, state.range(2) != 0, state.range(3) == 2);
  switch (View(state.range(1))) {
    case kZoomOut: HoldCamera(show, 3000, 2000, 6000, 0); break;
    case kQuarterCrop: HoldCamera(show, 3000, 2000, 1500, 0); break;
    case kRolled: HoldCamera(show, 3000, 2000, 3000, 15); break;
  }
  vd::PixelBuffer out(width, height, 32);
  int32_t time = 0;
  for (auto _ : state) {
    if (!vd::RenderFrame(show, time++ % 100, vd::field_mode::kProgressive, true, width, height, out))
      state.SkipWithError("no frame");
    benchmark::DoNotOptimize(out.Pixels());
    benchmark::ClobberMemory();
  }
  state.counters["frames/cpu_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  vd::multiProcess = false;
}

void FrameArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "view", "draft", "threads"});
  for (int width : {720, 1920})
    for (int view : {kZoomOut, kQuarterCrop, kRolled})
      for (int draft : {0, 1})
        for (int threads : {1, 2}) b->Args({width, view, draft, threads});
}
BENCHMARK(BM_RenderFrame)->Apply(FrameArgs)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);

// The reference job: 300 frames at 1920 x 1080, the camera going linearly from the whole
// picture width at the centre to a quarter-width crop while panning right (centre x from
// 3000 to 4500 at y = 2000). Argument: threads.
void BM_ReferenceJob(benchmark::State& state) {
  vd::Show& show = BenchShow();
  Prepare(show, 1920, false, state.range(0) == 2);
  show.duration = 300;
  show.track.keyCount = 2;
  show.track.keys[0] = vd::KeyFrame();
  show.track.keys[0].centerX = 3000;
  show.track.keys[0].centerY = 2000;
  show.track.keys[0].width = 6000;
  show.track.keys[1] = show.track.keys[0];
  show.track.keys[1].centerX = 4500;
  show.track.keys[1].width = 1500;
  show.track.keys[1].time = 299;
  show.preparedPicture.useRotation = false;
  vd::PixelBuffer out(1920, 1080, 32);
  for (auto _ : state) {
    for (int32_t t = 0; t < 300; ++t)
      if (!vd::RenderFrame(show, t, vd::field_mode::kProgressive, true, 1920, 1080, out)) state.SkipWithError("no frame");
    benchmark::DoNotOptimize(out.Pixels());
    benchmark::ClobberMemory();
  }
  state.counters["frames/cpu_s"] =
      benchmark::Counter(double(state.iterations()) * 300.0, benchmark::Counter::kIsRate);
  vd::multiProcess = false;
}
BENCHMARK(BM_ReferenceJob)->ArgName("threads")->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
