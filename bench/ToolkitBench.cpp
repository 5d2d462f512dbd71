// The headless toolkit's drawing: a pane repaint is hundreds of primitives, each with its own
// pen or brush, so the per-call cost is what counts.
#include <benchmark/benchmark.h>

#include "Common/CrossPlatform/Drawing.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/CrossPlatform/Widgets.h"

namespace {

using namespace vd;

// Makes an 800 by 600 memory surface the current drawing target for as long as a benchmark runs.
// The destructor's body runs before the member surface is destroyed, so the toolkit is not left
// with the handle of a dead surface.
struct Canvas {
  MemorySurface surface;
  Canvas() {
    surface.Create(800, 600);
    SetCurrentSurface(surface.Handle());
  }
  ~Canvas() { SetCurrentSurface(nullptr); }
};

void BM_ThinLinesAndFrames(benchmark::State& state) {
  Canvas c;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      // The red part follows i, so the 100 lines of one pass ask for 100 different colours.
      DrawLine(RgbColor(i, 0, 0), i, 0, 799 - i, 599, 1);
      FrameRect(RgbColor(0, i, 0), MakeRect(i, i, 700 - i, 500 - i), 1);
    }
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ThinLinesAndFrames);

void BM_WidePens(benchmark::State& state) {
  Canvas c;
  int width = int(state.range(0));
  for (auto _ : state) {
    // The slant changes as well: the last line, i = 19, runs from x = 580 to x = 210, still inside
    // the surface.
    for (int i = 0; i < 20; ++i) DrawLine(RgbColor(0, 0, i), 10 + i * 30, 10, 400 - i * 10, 590, width);
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_WidePens)->Arg(2)->Arg(5);

void BM_RoundShapes(benchmark::State& state) {
  Canvas c;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      FillEllipse(RgbColor(i, i, 0), MakeRect(10 + i * 5, 10, 300 + i * 5, 200));
      FrameRoundRect(0, MakeRect(20, 220 + i, 400, 260 + i), 10, 1);
      FrameEllipse(0, MakeRect(400, 10, 780 - i, 590 - i), 3);
    }
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_RoundShapes);

void BM_InvertedFrame(benchmark::State& state) {
  Canvas c;
  // The fifth point repeats the first, which closes the outline.
  Point quad[5] = {{100, 100}, {600, 150}, {550, 500}, {80, 420}, {100, 100}};
  for (auto _ : state) {
    InvertPolyline(5, quad, 1);
    InvertRect(MakeRect(50, 50, 750, 550), 2);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_InvertedFrame);

void BM_FormWidgets(benchmark::State& state) {
  Canvas c;
  // The fonts must exist before StandardFontHandle is asked for one. Making them here keeps that
  // cost out of the timed loop.
  MakeStandardFonts();
  SetTextStyle(StandardFontHandle(FontSmall), -1, 1);
  for (auto _ : state) {
    for (int k = 0; k < 10; ++k) {
      DrawSlider(0xC0C0C0, 0x606060, MakeRect(100, 20 * k + 5, 300, 20 * k + 16), k * 10, 100, false);
      DrawCheckMark(0xFFFFFF, MakeRect(320, 20 * k, 332, 20 * k + 12), k % 2);
      DrawRadioMark(0, MakeRect(340, 20 * k, 349, 20 * k + 9), k % 2);
      DrawText(0, "Border/Tint Color:", 90, 20 * k, text_align::kRightTop);
    }
  }
  // Drops the font from the text style before the fonts are deleted.
  SetTextStyle(nullptr, -1, -1);
  DeleteStandardFonts();
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_FormWidgets);

void BM_StretchPicture(benchmark::State& state) {
  Canvas c;
  const int w = 1600, h = 1200;
  std::vector<uint8_t> header(40, 0), pixels(size_t(w) * 3 * h, 128);
  header[0] = 40;
  // Sizes go in low byte first: 1600 is 6 * 256 + 64, so these bytes are 64 and 6. The upper two
  // bytes of the field stay zero.
  header[4] = uint8_t(w & 255);
  header[5] = uint8_t(w >> 8);
  header[8] = uint8_t(h & 255);
  header[9] = uint8_t(h >> 8);
  header[12] = 1;
  header[14] = 24;
  for (auto _ : state) StretchPixels(c.surface.Handle(), 0, 0, 800, 600, w, h, header.data(), pixels.data());
  // Items are destination pixels here, 480000 per iteration, where the other benchmarks count
  // calls.
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_StretchPicture);

}  // namespace
