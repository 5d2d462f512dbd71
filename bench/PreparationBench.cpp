// Preparing a 6000 x 4000 picture, the size of a camera's, into the show's working picture:
// the scale into the bordered buffer and each picture option on its own.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Common/CDib/PictureOptions.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CDib/ScaleWithBorder.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kBorder = 299;  // 5 per cent of the width

void Fill(vd::PixelBuffer& b) {
  uint32_t seed = 12345;
  for (int r = 0; r < b.Height(); ++r) {
    uint8_t* p = b.Row(r);
    for (size_t i = 0; i < b.RowBytes(); ++i) {
      seed = seed * 1103515245u + 12345u;
      // Takes the top byte, since the low bits of a generator like this repeat after short
      // periods. The fixed seed gives the same picture on every run.
      p[i] = uint8_t(seed >> 24);
    }
  }
}

vd::PixelBuffer& Picture() {
  static vd::PixelBuffer picture(kWidth, kHeight, 24);
  // A static initialiser runs once, so the fill happens on the first call only and later callers
  // share the picture.
  static bool filled = (Fill(picture), true);
  (void)filled;
  return picture;
}

void BM_ScaleWithBorder(benchmark::State& state) {
  // The border is added on both sides, giving 6598 x 4598; the benchmark argument is the target's
  // bit depth.
  vd::PixelBuffer target(kWidth + 2 * kBorder, kHeight + 2 * kBorder, int(state.range(0)));
  for (auto _ : state) {
    vd::ScaleWithBorder(Picture(), &target, 0x808080, kBorder);
    benchmark::ClobberMemory();
  }
  // Counts target pixels, border included: 30337604 a pass.
  state.SetItemsProcessed(state.iterations() * int64_t(target.Width()) * target.Height());
}
BENCHMARK(BM_ScaleWithBorder)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

// Options change the picture in place, so each pass starts from a fresh copy; otherwise it would
// measure an already processed picture. The copying is done with the timer paused.
template <void (*Option)(vd::PixelBuffer&)>
void BM_Option(benchmark::State& state) {
  vd::PixelBuffer work(kWidth, kHeight, 24);
  for (auto _ : state) {
    state.PauseTiming();
    Picture().CopyTo(&work, false);
    state.ResumeTiming();
    Option(work);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

// These wrappers fix the extra arguments, giving each option the one-parameter signature the
// template needs.
void Blur(vd::PixelBuffer& b) { vd::BlurPicture(b); }
void Tint(vd::PixelBuffer& b) { vd::TintPicture(b, 0x3070C0); }
void Contrast(vd::PixelBuffer& b) { vd::AdjustContrastBrightness(b, 70, 40); }
void VideoSafe(vd::PixelBuffer& b) { vd::MakeVideoSafe(b); }

// Name replaces the template's name in the report with that of the option being measured.
BENCHMARK(BM_Option<Blur>)->Name("BM_BlurPicture")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option<Tint>)->Name("BM_TintPicture")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option<Contrast>)->Name("BM_AdjustContrastBrightness")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option<VideoSafe>)->Name("BM_MakeVideoSafe")->Unit(benchmark::kMillisecond);

}  // namespace
