// viewercheck: the viewer on real windows, over a plain stand-in for the editor window and
// a generated picture, for the checks that need a real window system.
//   viewercheck play SECONDS_LIMIT   plays a 10-second show forwards until a key or a click
//                                    stops it, then prints the current time and the frame
//                                    the counter says; exit 0 when they agree
//   viewercheck still SECONDS        shows frame 60 with the TV safe area for that long
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace {

using namespace vd;

class StandInEditor : public WindowBase {
 public:
  StandInEditor() {
    if (Create(nullptr, frame::kMainFrame, WindowSlot<StandInEditor>::Events)) {
      WindowSlot<StandInEditor>::Fill(this);
      MoveTo(MakeRect(0, 0, 900, 700), false);
      SetTitle("Viewer check");
      Show(1);
    }
  }
  ~StandInEditor() override { WindowSlot<StandInEditor>::Empty(); }
};

class Link : public EditorLink {
 public:
  KeyFrame camera;
  KeyFrame* StageCamera() override { return &camera; }
  void RenderViewerFrame() override {
    if (auto* v = WindowSlot<ViewerPane>::Live()) v->Redraw(true);
  }
  void ShowViewerTime(int32_t t) override {
    if (auto* v = WindowSlot<ViewerPane>::Live()) v->ShowTime(t);
  }
  WindowBase* MainWindow() override { return WindowSlot<StandInEditor>::Live(); }
};

// A landscape of bands and rings, so motion and the safe area are easy to judge.
void MakePicture(Show& show) {
  const int w = 1600, h = 1000;
  show.preparedPicture.Create(w, h, 24);
  for (int r = 0; r < h; ++r) {
    uint8_t* p = show.preparedPicture.Row(r);
    for (int x = 0; x < w; ++x, p += 3) {
      int dx = x - 800, dy = r - 500;
      int ring = ((dx * dx + dy * dy) / 4000) % 2;
      p[0] = uint8_t(120 + r * 120 / h);
      p[1] = uint8_t(ring ? 170 : 90 + x * 100 / w);
      p[2] = uint8_t(((x / 100 + r / 100) % 2) ? 200 : 60);
    }
  }
  show.cacheSlotPicture[0] = 0;
  show.lastLoadResult = kLoadedPicture;
  show.SetAspectMode(vd::kAspect16x9);
  show.easeType = 3 | 16;
  show.duration = 300;
  show.track.keyCount = 2;
  show.track.keys[0] = KeyFrame();
  show.track.keys[0].centerX = 800;
  show.track.keys[0].centerY = 500;
  show.track.keys[0].width = 1600;
  show.track.keys[1] = show.track.keys[0];
  show.track.keys[1].centerX = 1100;
  show.track.keys[1].width = 500;
  show.track.keys[1].time = 300;
}

void PumpFor(double seconds) {
  int64_t end = PerfCounter() + int64_t(seconds * double(PerfFrequency()));
  while (PerfCounter() < end) {
    Message m;
    while (PeekNextMessage(m)) DispatchMessageTo(m);
    WaitForMessage(20);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (std::strcmp(argv[1], "play") != 0 && std::strcmp(argv[1], "still") != 0)) {
    std::fprintf(stderr, "usage: viewercheck play|still SECONDS\n");
    return 2;
  }
  double seconds = std::atof(argv[2]);
  MakeStandardFonts();
  timeScale = 2997;
  int status = 0;
  {
    Show show;
    MakePicture(show);
    Link link;
    RegisterEditorLink(&link);
    StandInEditor editor;
    ViewerPane viewer(show, &editor);
    if (!viewer.Handle()) {
      std::fprintf(stderr, "no viewer window\n");
      return 1;
    }
    viewer.MoveTo(MakeRect(40, 60, 680, 100), true);
    if (std::strcmp(argv[1], "still") == 0) {
      viewer.showTvSafe = true;
      Seek(show, 60, true);
      PumpFor(seconds);
    } else {
      Seek(show, 0, true);
      PumpFor(1.0);
      std::printf("playing\n");
      std::fflush(stdout);
      viewer.Play(1);
      int64_t stopped = PerfCounter();
      int64_t clockFrames = (stopped - viewer.playback.startCounter) / viewer.playback.ticksPerFrame;
      std::printf("current time %d, clock %lld\n", int(currentTime), (long long)clockFrames);
      // The loop stopped within a frame of the key; the time is the one the counter gave.
      bool agree = currentTime > 0 && currentTime < show.duration && clockFrames - currentTime >= 0 &&
                   clockFrames - currentTime <= 1;
      status = agree ? 0 : 1;
    }
    UnregisterEditorLink(&link);
  }
  DeleteStandardFonts();
  return status;
}
