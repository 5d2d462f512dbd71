// A viewer on the headless backend with what it talks to: a show with a patterned picture
// and a two-key move, a fake editor link with the stage's camera, recording stand-ins for
// the main window and the stage, a timeline, the fake clock at 10 MHz and a 29.97 frame rate.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/native/Headless.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/CrossPlatform/native/FakeClock.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Renderer.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vdtest {

constexpr int64_t kFrequency = 10000000;
// 10000000 / 29.97, rounded to a whole tick.
constexpr int64_t kTicksPerFrame = 333667;  // at 29.97 frames per second

// A window that records the events it is handed; N keeps the slots of two of them apart.
template <int N>
class RecordingWindow : public vd::WindowBase {
 public:
  // The slot is filled before Create because the window is created with the slot's Events
  // function, which needs the object to be in place. There is one slot for each N, so two windows
  // with the same N must not be alive together.
  explicit RecordingWindow(const vd::Rect& r) {
    vd::WindowSlot<RecordingWindow>::Fill(this);
    Create(nullptr, vd::frame::kPopup, vd::WindowSlot<RecordingWindow>::Events);
    MoveTo(r, false);
  }
  ~RecordingWindow() override { vd::WindowSlot<RecordingWindow>::Empty(); }
  intptr_t HandleMessage(uint32_t m, uintptr_t wp, intptr_t lp) override {
    seen.push_back(vd::Message{Handle(), m, wp, lp});
    return 1;
  }
  bool Saw(uint32_t message) const {
    for (const auto& m : seen)
      if (m.message == message) return true;
    return false;
  }
  std::vector<vd::Message> seen;
};
using MainStandIn = RecordingWindow<0>;
using StageStandIn = RecordingWindow<1>;

// The panes are looked up through their window slots at each call, so the link can be registered
// before they exist and stays usable after they are gone: requests then do nothing and the getters
// return null. The main and stage pointers are borrowed from the fixture.
class FakeEditor : public vd::EditorLink {
 public:
  vd::KeyFrame camera;
  bool hasStage = true;
  vd::WindowBase* main = nullptr;
  vd::WindowBase* stage = nullptr;

  // Clearing hasStage lets a test run as if no stage were open.
  vd::KeyFrame* StageCamera() override { return hasStage ? &camera : nullptr; }
  int32_t TimelineFramesPer60() override {
    vd::TimelinePane* t = vd::WindowSlot<vd::TimelinePane>::Live();
    return t ? t->framesPer60 : vd::kNoTimeline;
  }
  void RenderViewerFrame() override {
    if (auto* v = vd::WindowSlot<vd::ViewerPane>::Live()) v->Redraw(true);
  }
  void KeepTimelineCursorVisible() override {
    if (auto* t = vd::WindowSlot<vd::TimelinePane>::Live()) t->KeepTimeVisible();
  }
  void ShowViewerTime(int32_t time) override {
    if (auto* v = vd::WindowSlot<vd::ViewerPane>::Live()) v->ShowTime(time);
  }
  void Beep() override {}
  vd::WindowBase* MainWindow() override { return main; }
  vd::WindowBase* StageWindow() override { return stage; }
  vd::WindowBase* TimelineWindow() override { return vd::WindowSlot<vd::TimelinePane>::Live(); }
  vd::WindowBase* ViewerWindow() override { return vd::WindowSlot<vd::ViewerPane>::Live(); }
};

class ViewerTest : public ::testing::Test {
 protected:
  // The order matters: fonts, clock and show come first, then the windows the editor link points
  // to, then the link, and last the panes that use them.
  void SetUp() override {
    vd::headless::ResetWindows();
    vd::Settings().SetTextFromBytes("", 0);
    vd::MakeStandardFonts();
    // With zero ticks per read, looking at the clock does not advance it.
    vd::headless::UseFakeClock(kFrequency, 1000000, 0);
    // The rate is in frames per 100 seconds, so 2997 stands for 29.97.
    vd::timeScale = 2997;
    vd::currentTime = 0;
    vd::multiProcess = false;
    vd::multiProcOffset = 0;
    show = std::make_unique<vd::Show>();
    PatternPicture();
    show->SetAspectMode(vd::kAspect4x3);
    show->duration = 30;
    show->easeType = 3;
    show->track.keyCount = 2;
    show->track.keys[0] = vd::KeyFrame();
    show->track.keys[0].centerX = 150;
    show->track.keys[0].centerY = 120;
    show->track.keys[0].width = 200;
    // The second key starts as a copy, so the move changes only what is set below: the centre goes
    // from 150 to 250 and the width from 200 to 120 over the 30 frames of the show.
    show->track.keys[1] = show->track.keys[0];
    show->track.keys[1].centerX = 250;
    show->track.keys[1].width = 120;
    show->track.keys[1].time = 30;

    main = std::make_unique<MainStandIn>(vd::MakeRect(0, 0, 1024, 768));
    stage = std::make_unique<StageStandIn>(vd::MakeRect(16, 40, 700, 500));
    editor.main = main.get();
    editor.stage = stage.get();
    vd::RegisterEditorLink(&editor);
    timeline = std::make_unique<vd::TimelinePane>(*show, main.get());
    // Until the timeline makes its own window, give it one so clicks can land on it.
    if (!timeline->Handle()) timeline->Create(main.get(), 0x023, vd::WindowSlot<vd::TimelinePane>::Events);
    vd::WindowSlot<vd::TimelinePane>::Fill(timeline.get());
    timeline->MoveTo(vd::MakeRect(16, 520, 700, 600), false);
    vd::Seek(*show, 0, false);
    viewer = std::make_unique<vd::ViewerPane>(*show, main.get());
  }

  // Taken down in the reverse order of use: the panes hold the show and have the main window as
  // parent, so they go first. The link is unregistered before the windows it points to are
  // deleted.
  void TearDown() override {
    viewer.reset();
    timeline.reset();
    vd::UnregisterEditorLink(&editor);
    stage.reset();
    main.reset();
    show.reset();
    vd::headless::UseRealClock();
    vd::DeleteStandardFonts();
    vd::headless::ResetWindows();
    vd::Settings().SetTextFromBytes("", 0);
  }

  // The bytes wrap at 256 and differ between neighbouring pixels, so a picture that is shifted,
  // flipped or scaled differently will not compare equal. At row 100, column 50 the three bytes
  // are 194, 198 and 248.
  void PatternPicture() {
    ASSERT_TRUE(show->preparedPicture.Create(400, 300, 24));
    for (int r = 0; r < 300; ++r) {
      uint8_t* p = show->preparedPicture.Row(r);
      for (int x = 0; x < 400; ++x) {
        p[3 * x + 0] = uint8_t(x * 7 + r);
        p[3 * x + 1] = uint8_t(r * 5 ^ x);
        p[3 * x + 2] = uint8_t((x / 9 + r / 7) * 40);
      }
    }
  }

  vd::SurfaceHandle ViewerSurface() const { return vd::headless::ClientSurface(viewer->Handle()); }

  // The frame the host would get at a time, at the viewer's picture size, as device pixels.
  std::vector<vd::Color> HostFramePixels(int32_t time) {
    vd::Rect area = viewer->PictureArea();
    int w = vd::RectWidth(area), h = vd::RectHeight(area);
    vd::PixelBuffer out(w, h, 32);
    EXPECT_TRUE(vd::RenderFrame(*show, time, 0, true, w, h, out));
    std::vector<vd::Color> pixels;
    for (int y = 0; y < h; ++y) {
      // The buffer holds its bottom row first, with blue, green and red in each pixel. Rows are
      // read from the last one back, to give the top-down order of PicturePixels.
      const uint8_t* row = out.Row(h - 1 - y);
      for (int x = 0; x < w; ++x) pixels.push_back(vd::RgbColor(row[4 * x + 2], row[4 * x + 1], row[4 * x]));
    }
    return pixels;
  }
  // Reads from (0, 0) to the area's right and bottom, so the result matches HostFramePixels in
  // length only while the picture area starts at the window's corner.
  std::vector<vd::Color> PicturePixels() const {
    vd::Rect area = viewer->PictureArea();
    std::vector<vd::Color> pixels;
    for (int y = 0; y < area.bottom; ++y)
      for (int x = 0; x < area.right; ++x) pixels.push_back(vd::headless::PixelAt(ViewerSurface(), x, y));
    return pixels;
  }

  // Members are destroyed in reverse order, so the show, declared first, outlives the panes that
  // refer to it.
  std::unique_ptr<vd::Show> show;
  FakeEditor editor;
  std::unique_ptr<MainStandIn> main;
  std::unique_ptr<StageStandIn> stage;
  std::unique_ptr<vd::TimelinePane> timeline;
  std::unique_ptr<vd::ViewerPane> viewer;
};

}  // namespace vdtest
