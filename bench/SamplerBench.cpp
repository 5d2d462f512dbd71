// The samplers alone, on a 6000 x 4000 24-bit picture of noise into 1920 x 1080: the rotating
// sampler's bilinear rows (a rolled camera, half the picture wide) and the axis-aligned one
// at full zoom-out, each in its scalar reference form, the SSE2 form and, where the processor
// has it, the AVX2 form. "frames/cpu_s" is frames per second of the process's CPU time.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Common/CDib/AreaSamplerPasses.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CDib/Samplers.h"

namespace {

const vd::PixelBuffer& NoisePicture() {
  static vd::PixelBuffer* picture = [] {
    auto* b = new vd::PixelBuffer(6000, 4000, 24);
    uint32_t seed = 77;
    for (int r = 0; r < b->Height(); ++r) {
      uint8_t* p = b->Row(r);
      for (int x = 0; x < b->Width() * 3; ++x) {
        seed = seed * 1103515245u + 12345u;
        p[x] = uint8_t(seed >> 24);
      }
    }
    return b;
  }();
  return *picture;
}

enum Form { kReference, kSse2, kWide };

// Arguments: form, roll in tenths of a degree (0: the axis-aligned sampler at full zoom-out).
void BM_Sampler(benchmark::State& state) {
  vd::PixelBuffer& picture = const_cast<vd::PixelBuffer&>(NoisePicture());
  const Form form = Form(state.range(0));
  const float roll = float(state.range(1)) / 10.f;
  vd::SampleArgs args;
  if (roll != 0) {
    args.x = 1500, args.y = 1156, args.w = 3000, args.h = 1687.5f, args.roll = roll;
  } else {
    args.x = 0, args.y = 312, args.w = 6000, args.h = 3375;
  }
  picture.useRotation = roll != 0;
  vd::AllowWideVectors(form == kWide);
  if (form == kWide && !vd::WideVectorsInUse()) state.SkipWithError("no AVX2 on this processor");
  vd::PixelBuffer out(1920, 1080, 32);
  for (auto _ : state) {
    bool done = form == kReference
                    ? (roll != 0 ? vd::SampleRotatedReference : vd::SampleAxisAlignedReference)(out, picture, args)
                    : vd::SampleAxisAligned(out, picture, args);
    if (!done) state.SkipWithError("not sampled");
    benchmark::DoNotOptimize(out.Pixels());
    benchmark::ClobberMemory();
  }
  vd::AllowWideVectors(true);
  picture.useRotation = false;
  state.counters["frames/cpu_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Sampler)
    ->ArgNames({"form", "roll"})
    ->ArgsProduct({{kReference, kSse2, kWide}, {150, 5, 0}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

}  // namespace
