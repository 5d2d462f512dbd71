// A headless window with a white client surface for the toolkit's tests; the window's
// class reaches the object through one global slot, as the editor's panes do.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/native/Headless.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Window.h"

namespace vdtest {

class TestPane : public vd::WindowBase {
 public:
  // The newest pane takes the slot. A test that makes a second pane puts the fixture's pane back
  // itself, as nothing here restores the earlier one.
  static TestPane* live;
  static intptr_t Events(vd::WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
    return vd::DispatchToSlot(live, w, m, wp, lp);
  }
  // The slot is filled last, so messages sent during Create and MoveTo do not reach the new
  // object. A refused creation is kept in `created` for the test to check.
  TestPane(WindowBase* parent, uint32_t flags, int width, int height) {
    parent_ = parent;
    created = Create(parent, flags, Events);
    MoveTo(vd::MakeRect(100, 50, 100 + width, 50 + height), false);
    live = this;
  }
  // Another pane may hold the slot by now, and then it must keep it.
  ~TestPane() override {
    if (live == this) live = nullptr;
  }
  // Returning 1 lets the default handling follow, which is how a close request still closes the
  // window.
  intptr_t HandleMessage(uint32_t m, uintptr_t wp, intptr_t lp) override {
    seen.push_back(m);
    return 1;
  }
  void Paint() override { ++paints; }
  bool created = false;
  std::vector<uint32_t> seen;
  int paints = 0;
};

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vd::headless::ResetWindows();
    vd::MakeStandardFonts();
    pane = new TestPane(nullptr, vd::frame::kPopup | vd::frame::kHScroll | vd::frame::kVScroll, 240, 240);
    vd::headless::FillSurface(vd::headless::ClientSurface(pane->Handle()), 0xFFFFFF);
    surface = vd::TakeSurface(*pane);
    vd::SetCurrentSurface(surface);
  }
  // The surface is given back while the pane it came from still exists; the pane goes after that.
  void TearDown() override {
    vd::SetCurrentSurface(nullptr);
    vd::GiveBackSurface(*pane, surface);
    delete pane;
    vd::DeleteStandardFonts();
    vd::headless::ResetWindows();
  }
  vd::Color At(int x, int y) const { return vd::headless::PixelAt(surface, x, y); }
  // Pixels go row by row, so (x, y) is at y * width + x.
  std::vector<vd::Color> Snapshot() const {
    std::vector<vd::Color> out;
    for (int y = 0; y < vd::headless::SurfaceHeight(surface); ++y)
      for (int x = 0; x < vd::headless::SurfaceWidth(surface); ++x) out.push_back(At(x, y));
    return out;
  }
  TestPane* pane = nullptr;
  vd::SurfaceHandle surface = nullptr;
};

}  // namespace vdtest
