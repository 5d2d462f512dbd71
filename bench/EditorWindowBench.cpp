// The main window's Paint (the background tiles and the status panel) and the status panel
// alone are redrawn on every drag step of the stage: both at a 1280 x 1024 client area.
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/CrossPlatform/native/Headless.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/EditorWindow.h"

namespace {

using namespace vd;

struct OpenEditor {
  OpenEditor() {
    headless::ResetWindows();
    MakeStandardFonts();
    Settings().SetTextFromBytes("", 0);
    timeScale = 2997;
    show = std::make_unique<Show>();
    show->draftRender = true;
    show->blurFrames = 2;
    editor = std::make_unique<EditorWindow>(*show);
    editor->MoveTo(MakeRect(0, 0, 1280, 1024), false);
    camera.centerX = 1234.5f;
    camera.centerY = -87.25f;
    camera.width = 960;
    camera.roll = -12.5f;
  }
  ~OpenEditor() {
    editor.reset();
    show.reset();
    DeleteStandardFonts();
    headless::ResetWindows();
  }
  std::unique_ptr<Show> show;
  std::unique_ptr<EditorWindow> editor;
  KeyFrame camera;
};

void BM_EditorPaint(benchmark::State& state) {
  OpenEditor open;
  for (auto _ : state) open.editor->Paint();
  headless::TextLog().clear();
}
BENCHMARK(BM_EditorPaint)->Unit(benchmark::kMicrosecond);

void BM_DrawStatusPanel(benchmark::State& state) {
  OpenEditor open;
  for (auto _ : state) {
    open.editor->DrawStatusPanel(open.camera);
    // The log of drawn texts is the headless backend's own bookkeeping, not drawing.
    if (headless::TextLog().size() > 4096) headless::TextLog().clear();
  }
}
BENCHMARK(BM_DrawStatusPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
