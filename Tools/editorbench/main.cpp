// editorbench: what the editor redraws, timed on real windows, in the same steps as the
// native benchmarks (vd_bench EditorPaint, StatusPanel, Stage, Playback):
//   - the main window's repaint (background tiles and status panel) and the status panel
//     alone, at a 1280 x 1024 client area;
//   - the stage's repaint at each zoom and one drag step (band erased, camera moved, band
//     drawn, status panel, the viewer's quick frame);
//   - playback as the viewer's loop draws each frame (camera at the time, full renderer at
//     the viewer's size, frame drawn, timeline kept in view, timecode), at viewer widths 320,
//     640 and 960, one thread and two. At 29.97 frames per second no frame is dropped while
//     more than 30 frames a second are drawn.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/EditorWindow.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"
#include "bench/PlaybackShow.h"

namespace {

using namespace vd;

constexpr int32_t kShowFrames = vdbench::kPlaybackFrames;

double Ms(int64_t ticks) { return double(ticks) * 1000.0 / double(std::max<int64_t>(PerfFrequency(), 1)); }

// The window system maps the windows a moment after they are made: let it, so that the
// first timings do not pay for it.
void Settle(uint32_t ms) {
  Message m;
  const uint32_t start = TickCountMs();
  while (TickCountMs() - start < ms) {
    if (PeekNextMessage(m)) {
      DispatchMessageTo(m);
    } else {
      SleepMs(10);
    }
  }
}

// The main window opens maximised: the display is sized so that its client area is
// 1280 x 1024 (editor-bench-wine.sh); say what it is.
void PrintClientArea(const EditorWindow& editor) {
  Rect client;
  editor.ClientRect(client);
  std::printf("client area %d x %d\n", RectWidth(client), RectHeight(client));
}

void EditorRedraws(EditorWindow& editor) {
  const int n = 50;
  int64_t t0 = PerfCounter();
  for (int i = 0; i < n; ++i) editor.Paint();
  int64_t t1 = PerfCounter();
  KeyFrame camera;
  camera.centerX = 1234.5f;
  camera.centerY = -87.25f;
  camera.width = 960;
  camera.roll = -12.5f;
  const int m = 500;
  for (int i = 0; i < m; ++i) editor.DrawStatusPanel(camera);
  int64_t t2 = PerfCounter();
  std::printf("editor paint: %.3f ms\nstatus panel: %.3f ms\n", Ms(t1 - t0) / n, Ms(t2 - t1) / m);
}

void StageRedraws(StagePane& stage) {
  for (int percent : {100, 50, 25, 10}) {
    stage.scale = float(percent) * 0.01f;
    int64_t t0 = PerfCounter();
    stage.Paint();  // makes the reduced copy
    int64_t t1 = PerfCounter();
    const int n = 20;
    for (int i = 0; i < n; ++i) stage.Paint();
    int64_t t2 = PerfCounter();
    std::printf("stage paint zoom %3d%%: first %.2f ms, then %.2f ms\n", percent, Ms(t1 - t0), Ms(t2 - t1) / n);
  }
  for (int percent : {25, 10}) {
    stage.scale = float(percent) * 0.01f;
    stage.Paint();
    const FrameShape f = FrameGeometry(stage.camera, stage.View());
    stage.HandleMessage(msg::kLButtonDown, 0, PackMouse(f.cx, f.cy));
    const int n = 100;
    int64_t t0 = PerfCounter();
    for (int i = 0; i < n; ++i) {
      const int dx = (i % 40) - 20;
      stage.HandleMessage(msg::kMouseMove, 0, PackMouse(f.cx + dx, f.cy + dx / 2));
    }
    int64_t t1 = PerfCounter();
    stage.HandleMessage(msgCancelDrag, 0, 0);
    std::printf("stage drag step zoom %3d%% (status panel, viewer's quick frame): %.2f ms\n", percent,
                Ms(t1 - t0) / n);
  }
}

void PlaybackFrames(Show& show, ViewerPane& viewer, TimelinePane& timeline) {
  for (int threads : {1, 2}) {
    multiProcess = threads == 2;
    multiProcOffset = 0;
    for (int width : {320, 640, 960}) {
      viewer.MoveTo(MakeRect(100, 100, 100 + width, 200), true);
      const Rect area = viewer.PictureArea();
      int32_t t = 0;
      int frames = 0;
      const int64_t start = PerfCounter();
      const int64_t wanted = PerfFrequency() * 2;  // two seconds of frames
      while (PerfCounter() - start < wanted) {
        Seek(show, t, false);
        viewer.Redraw(true);
        timeline.KeepTimeVisible();
        viewer.ShowTime(t);
        t = (t + 1) % kShowFrames;
        ++frames;
      }
      const double seconds = Ms(PerfCounter() - start) / 1000.0;
      std::printf("playback viewer %d x %d, %d thread%s: %.1f frames per second\n", RectWidth(area),
                  RectHeight(area), threads, threads == 2 ? "s" : "", double(frames) / seconds);
    }
  }
  multiProcess = false;
}

}  // namespace

int main() {
  MakeStandardFonts();
  auto show = std::make_unique<Show>();
  vdbench::MakePlaybackShow(*show);
  auto editor = std::make_unique<EditorWindow>(*show);
  SetMessageTarget(editor.get());
  StagePane* stage = WindowSlot<StagePane>::Live();
  ViewerPane* viewer = WindowSlot<ViewerPane>::Live();
  TimelinePane* timeline = WindowSlot<TimelinePane>::Live();
  if (!editor->Handle() || !stage || !viewer || !timeline) {
    std::printf("the editor or one of its panes did not open\n");
    return 1;
  }
  Settle(1500);
  PrintClientArea(*editor);
  stage->camera = show->track.keys[0];
  stage->camera.width = 2000;
  stage->camera.roll = 10;
  EditorRedraws(*editor);
  StageRedraws(*stage);
  PlaybackFrames(*show, *viewer, *timeline);
  std::fflush(stdout);
  editor.reset();
  SetMessageTarget(nullptr);
  DeleteStandardFonts();
  return 0;
}
