// stagecheck: the stage pane on real windows, over a stand-in editor window (its timings
// are editorbench's, on the editor window itself).
//   stagecheck show         a stage with a rolled, tilted frame and the camera path; runs
//                           until Esc, then prints the working camera and the keys
#include <cstdio>
#include <memory>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Stage/StagePane.h"

namespace {

using namespace vd;

class Editor : public WindowBase {
 public:
  Editor() {
    Create(nullptr, frame::kMainFrame, WindowSlot<Editor>::Events);
    MoveTo(MakeRect(0, 0, 1280, 1024), false);
    Show(1);
    SetTitle("stagecheck");
  }
  intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t) override {
    if (message == msg::kKeyDown && wParam == 27) PostQuit(0);
    if (message == msg::kClose) PostQuit(0);
    return 1;
  }
};

// Gives the registered link's callers the pane's own camera by pointer, so what they write lands
// in stage->camera. The camera is null until main sets stage, which covers the time while the pane
// is being constructed.
class Link : public EditorLink {
 public:
  StagePane* stage = nullptr;
  WindowBase* main = nullptr;
  KeyFrame* StageCamera() override { return stage ? &stage->camera : nullptr; }
  WindowBase* MainWindow() override { return main; }
  void Beep() override {}
};

// Steps three bytes a pixel, so the buffer must be 24 bits deep.
void FillPicture(PixelBuffer& b) {
  for (int r = 0; r < b.Height(); ++r) {
    uint8_t* p = b.Row(r);
    for (int x = 0; x < b.Width(); ++x, p += 3) {
      const bool line = (x % 200) < 6 || (r % 200) < 6;
      // Since r stays below the height, the ramp ends at 90 + 119 = 209 and fits a byte; the next
      // one ends at 179.
      p[0] = uint8_t(line ? 40 : 90 + r * 120 / b.Height());
      p[1] = uint8_t(line ? 40 : 60 + x * 120 / b.Width());
      // Squares of 400 pixels alternate: x 400, r 0 gives 1 ^ 0, so 170; x 400, r 400 gives 0, so
      // 110.
      p[2] = uint8_t(line ? 40 : (((x / 400) ^ (r / 400)) & 1 ? 170 : 110));
    }
  }
}

void PrintCamera(const char* what, const KeyFrame& k) {
  std::printf("%s centre %.2f %.2f width %.2f roll %.2f tiltX %.2f tiltY %.2f time %d\n", what, k.centerX, k.centerY,
              k.width, k.roll, k.tiltX, k.tiltY, int(k.time));
}

int ShowStage(Show& show, StagePane& stage) {
  // The window system maps the windows a moment after they are made: settle, then paint
  // the stage once more so that the screen shows it.
  Message m;
  const uint32_t settle = TickCountMs();
  // Unsigned subtraction keeps the elapsed time right even if the tick count wraps.
  while (TickCountMs() - settle < 1500) {
    if (PeekNextMessage(m)) {
      DispatchMessageTo(m);
    } else {
      SleepMs(10);
    }
  }
  stage.Paint();
  std::printf("ready\n");
  // Flushed before the wait, as piped output would otherwise sit in the buffer until the run ends.
  std::fflush(stdout);
  while (WaitMessage(m)) DispatchMessageTo(m);
  PrintCamera("camera", stage.camera);
  for (int i = 0; i < show.KeyCount(); ++i) {
    KeyFrame k;
    show.GetKey(i, k);
    char name[16];
    std::snprintf(name, sizeof name, "key %d", i);
    PrintCamera(name, k);
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main() {
  MakeStandardFonts();
  auto show = std::make_unique<Show>();
  show->preparedPicture.Create(2400, 1600, 24);
  FillPicture(show->preparedPicture);
  show->duration = 300;
  show->autoAddKey = true;
  KeyFrame k;
  // Roll and tilt are not set in the loop below, so all four keys share the values k holds here.
  show->GetKey(0, k);
  const float w = float(show->preparedPicture.Width()), h = float(show->preparedPicture.Height());
  const float places[4][3] = {{0.30f, 0.35f, 0.30f}, {0.55f, 0.30f, 0.22f}, {0.70f, 0.60f, 0.35f}, {0.40f, 0.70f, 0.25f}};
  // Bounds the loop below, so it must be set first and match the rows of places.
  show->track.keyCount = 4;
  for (int i = 0; i < show->track.keyCount; ++i) {
    // Key 1, for example, gets centre 1320, 480, width 528 and time 90; the last key's time, 270,
    // stays within the duration of 300.
    k.centerX = w * places[i][0];
    k.centerY = h * places[i][1];
    k.width = w * places[i][2];
    k.time = i * 90;
    show->SetKey(i, k);
  }
  Link link;
  Editor editor;
  link.main = &editor;
  // Registered with its main window already set, before the pane is constructed.
  RegisterEditorLink(&link);
  auto stage = std::make_unique<StagePane>(*show, &editor);
  if (!WindowSlot<StagePane>::Live()) return 1;
  link.stage = stage.get();
  stage->scale = 0.5f;
  stage->showPath = true;
  stage->camera.centerX = w * 0.45f;
  stage->camera.centerY = h * 0.45f;
  stage->camera.width = w * 0.30f;
  stage->camera.roll = 18;
  stage->camera.tiltX = 35;
  stage->camera.tiltY = -25;
  show->preparedPicture.useRotation = true;
  stage->Paint();
  Rect r;
  stage->WindowRect(r);
  std::printf("stage %d %d %d %d scale %.2f\n", r.left, r.top, r.right, r.bottom, stage->scale);
  PrintCamera("start", stage->camera);
  std::fflush(stdout);
  const int result = ShowStage(*show, *stage);
  // The pane is destroyed while the link is still registered and the editor window and show it was
  // built on still exist.
  stage.reset();
  UnregisterEditorLink(&link);
  return result;
}
