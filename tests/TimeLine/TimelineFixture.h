// A timeline on the headless window system with stand-ins for what sits above it: an
// editor window it lays itself out in, a stage window that hears msgCancelDrag, and an
// editor link that logs what the timeline asks of the viewer, the status panel and the
// Edit menu.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/native/Headless.h"
#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"

namespace vdtest {

// A plain window that keeps the events it is handed, reached through its own slot.
template <int Tag>
class StandInWindow : public vd::WindowBase {
 public:
  StandInWindow(const vd::Rect& r, uint32_t flags) {
    Create(nullptr, flags, vd::WindowSlot<StandInWindow>::Events);
    MoveTo(r, false);
    vd::WindowSlot<StandInWindow>::Fill(this);
  }
  ~StandInWindow() override { vd::WindowSlot<StandInWindow>::Empty(); }
  intptr_t HandleMessage(uint32_t m, uintptr_t wp, intptr_t) override {
    seen.push_back({m, wp});
    return 1;
  }
  std::vector<std::pair<uint32_t, uintptr_t>> seen;
};
using FakeEditorWindow = StandInWindow<0>;
using FakeStageWindow = StandInWindow<1>;

class FakeLink : public vd::EditorLink {
 public:
  vd::KeyFrame camera;
  vd::WindowBase* editor = nullptr;
  vd::WindowBase* stage = nullptr;
  std::vector<std::string> calls;
  int editMenuRefreshes = 0;

  vd::KeyFrame* StageCamera() override { return &camera; }
  void KeepTimelineCursorVisible() override {
    calls.push_back("timeline");
    if (auto* t = vd::WindowSlot<vd::TimelinePane>::Live()) t->KeepTimeVisible();
  }
  void ShowViewerTime(int32_t time) override { calls.push_back("time " + std::to_string(time)); }
  void RedrawViewer(bool full) override { calls.push_back(full ? "viewer full" : "viewer quick"); }
  void DrawStatusPanel(const vd::KeyFrame&) override { calls.push_back("status"); }
  void RefreshEditMenu() override { ++editMenuRefreshes; }
  vd::WindowBase* MainWindow() override { return editor; }
  vd::WindowBase* StageWindow() override { return stage; }
  void Beep() override {}
};

class TimelineTest : public ::testing::Test {
 protected:
  static constexpr int kEditorWidth = 800, kEditorHeight = 600;

  void SetUp() override {
    vd::headless::ResetWindows();
    vd::MakeStandardFonts();
    vd::timeScale = 3000;
    vd::currentTime = 0;
    show = std::make_unique<vd::Show>();
    show->duration = 200;  // under 8 seconds at 30 frames: 10 frames per 60 pixels
    show->track.file.SetPath("C:\\Pictures\\harbour.view.bmp");
    editor = std::make_unique<FakeEditorWindow>(vd::MakeRect(0, 0, kEditorWidth, kEditorHeight), vd::frame::kMainFrame);
    stage = std::make_unique<FakeStageWindow>(vd::MakeRect(16, 36, 784, 400), 0x063);
    link.editor = editor.get();
    link.stage = stage.get();
    vd::RegisterEditorLink(&link);
  }
  void TearDown() override {
    timeline.reset();
    vd::UnregisterEditorLink(&link);
    stage.reset();
    editor.reset();
    vd::DeleteStandardFonts();
    vd::headless::ResetWindows();
  }

  // Keys at the given times; key i has centerX 100 × (i + 1) so that it can be told apart.
  void PlaceKeys(const std::vector<int32_t>& times) {
    show->track.keyCount = int32_t(times.size());
    for (size_t i = 0; i < times.size(); ++i) {
      vd::KeyFrame k;
      k.centerX = 100.0f * float(i + 1);
      k.centerY = 50.0f;
      k.width = 300.0f;
      k.height = 225.0f;
      k.time = times[i];
      show->track.keys[i] = k;
    }
    show->historyPosition = -1;
    show->undoCount = 0;
    show->redoCount = 0;
  }
  void OpenTimeline() {
    timeline = std::make_unique<vd::TimelinePane>(*show, editor.get());
    Pump();
  }
  // Hands every queued event to its window, as the editor's loop does.
  void Pump() {
    vd::Message m;
    while (vd::WaitMessage(m)) vd::DispatchMessageTo(m);
  }
  void Mouse(uint32_t message, int x, int y, uintptr_t modifiers = 0) {
    vd::headless::PostMouse(timeline->Handle(), message, x, y, modifiers);
    Pump();
  }
  // Press, move and release: a drag in the timeline's window coordinates.
  void Drag(int fromX, int toX, uintptr_t modifiers = 0, int y = 20) {
    Mouse(vd::msg::kLButtonDown, fromX, y, modifiers);
    Mouse(vd::msg::kMouseMove, (fromX + toX) / 2, y, modifiers);
    Mouse(vd::msg::kMouseMove, toX, y, modifiers);
    Mouse(vd::msg::kLButtonUp, toX, y, modifiers);
  }
  std::vector<int32_t> KeyTimes() const {
    std::vector<int32_t> out;
    for (int i = 0; i < show->track.keyCount; ++i) out.push_back(show->track.keys[i].time);
    return out;
  }
  // Which placed key (by its centerX) stands at each place.
  std::vector<int> KeyIdentities() const {
    std::vector<int> out;
    for (int i = 0; i < show->track.keyCount; ++i) out.push_back(int(show->track.keys[i].centerX / 100.0f) - 1);
    return out;
  }
  vd::SurfaceHandle Surface() const { return vd::headless::ClientSurface(timeline->Handle()); }
  vd::Color At(int x, int y) const { return vd::headless::PixelAt(Surface(), x, y); }

  std::unique_ptr<vd::Show> show;
  std::unique_ptr<FakeEditorWindow> editor;
  std::unique_ptr<FakeStageWindow> stage;
  std::unique_ptr<vd::TimelinePane> timeline;
  FakeLink link;
};

}  // namespace vdtest
