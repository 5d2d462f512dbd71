// A stage over a stand-in editor window on the headless backend: a uniform grey 800 x 600
// picture at zoom 0.5, the working camera at (400, 300) with width 200, and an editor link
// that hands the stage's camera to the document and records what reaches the main window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/native/Headless.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "CrossPlatform/ToolkitFixture.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Stage/StagePane.h"

namespace vdtest {

constexpr vd::Color kPictureGrey = 0x808080;
// Red is the low byte, so yellow has its two low bytes set, green and red.
constexpr vd::Color kYellow = 0x00FFFF;  // 0x00BBGGRR
constexpr vd::Color kBlack = 0;

class FakeEditorLink : public vd::EditorLink {
 public:
  // Hands out the stage's own camera, so a write through the pointer moves the stage. It is null
  // until SetUp has stored the stage, which includes the time the stage is being built.
  vd::KeyFrame* StageCamera() override { return stage ? &stage->camera : nullptr; }
  vd::WindowBase* MainWindow() override { return main; }
  vd::WindowBase* ViewerWindow() override { return viewer; }
  // Keeps a count and a copy of the last camera, so a test can check both that the panel was drawn
  // and with what.
  void DrawStatusPanel(const vd::KeyFrame& camera) override {
    ++statusPanels;
    lastStatus = camera;
  }
  void Beep() override {}

  vd::StagePane* stage = nullptr;
  vd::WindowBase* main = nullptr;
  vd::WindowBase* viewer = nullptr;
  int statusPanels = 0;
  vd::KeyFrame lastStatus;
};

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vd::headless::ResetWindows();
    vd::MakeStandardFonts();
    savedSettings = vd::Settings().Text();
    vd::Settings().SetTextFromBytes(settingsText.data(), settingsText.size());
    show = std::make_unique<vd::Show>();
    show->preparedPicture.Create(800, 600, 24);
    FillPicture(0x80, 0x80, 0x80);
    vd::KeyFrame key;
    // The key is read, changed and written back, so the fields not named here keep the show's
    // defaults.
    show->GetKey(0, key);
    key.centerX = 400;
    key.centerY = 300;
    key.width = 200;
    show->SetKey(0, key);
    show->duration = 300;
    vd::currentTime = 0;
    editor = std::make_unique<TestPane>(nullptr, vd::frame::kMainFrame, 1280, 1024);
    editor->MoveTo(vd::MakeRect(0, 0, 1280, 1024), false);
    link.main = editor.get();
    vd::RegisterEditorLink(&link);
    // The settings, the picture, key 0 and the link are all in place by now, so the stage is built
    // on its final surroundings.
    stage = std::make_unique<vd::StagePane>(*show, editor.get());
    link.stage = stage.get();
    surface = vd::headless::ClientSurface(stage->Handle());
  }
  void TearDown() override {
    // The stage goes first because it was built on the show and the editor window. The link is
    // withdrawn while the editor it points to still exists.
    stage.reset();
    vd::UnregisterEditorLink(&link);
    editor.reset();
    show.reset();
    vd::Settings().SetTextFromBytes(savedSettings.data(), savedSettings.size());
    vd::DeleteStandardFonts();
    vd::headless::ResetWindows();
  }
  void FillPicture(int r, int g, int b) {
    vd::PixelBuffer& p = show->preparedPicture;
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x) {
        // Pixels are stored blue, green, red. Stepping by the picture's own pixel size lets this
        // work at 24 and 32 bits, and at 32 the fourth byte is left alone.
        uint8_t* px = p.Row(y) + x * p.BytesPerPixel();
        px[0] = uint8_t(b);
        px[1] = uint8_t(g);
        px[2] = uint8_t(r);
      }
  }
  // Events as the platform delivers them, run through the stage's window class.
  void Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    // The queue is emptied before returning, so a test can check the result on its next line.
    vd::headless::PostEvent(stage->Handle(), message, wParam, lParam);
    Pump();
  }
  void Mouse(uint32_t message, int x, int y, uintptr_t modifiers = 0) {
    vd::headless::PostMouse(stage->Handle(), message, x, y, modifiers);
    Pump();
  }
  void Drag(int x0, int y0, int x1, int y1, uintptr_t modifiers = 0) {
    // The modifiers go with all three events, and the pointer jumps to the end in a single move.
    Mouse(vd::msg::kLButtonDown, x0, y0, modifiers);
    Mouse(vd::msg::kMouseMove, x1, y1, modifiers);
    Mouse(vd::msg::kLButtonUp, x1, y1, modifiers);
  }
  void Pump() {
    vd::Message m;
    while (vd::PeekNextMessage(m)) vd::DispatchMessageTo(m);
  }
  // The key and character events that reached the main window.
  std::vector<uint32_t> KeysSeen() const {
    std::vector<uint32_t> keys;
    for (uint32_t m : editor->seen)
      if (m == vd::msg::kKeyDown || m == vd::msg::kChar) keys.push_back(m);
    return keys;
  }
  vd::Color At(int x, int y) const { return vd::headless::PixelAt(surface, x, y); }
  // Pixels run row by row from the top left, so (x, y) is at y * width + x, and two snapshots of
  // the same surface can be compared directly.
  std::vector<vd::Color> Snapshot() const {
    std::vector<vd::Color> out;
    for (int y = 0; y < vd::headless::SurfaceHeight(surface); ++y)
      for (int x = 0; x < vd::headless::SurfaceWidth(surface); ++x) out.push_back(At(x, y));
    return out;
  }

  // Only the application's section heading, with no entries under it, so the stage starts from its
  // defaults.
  std::string settingsText = std::string("[") + vd::ApplicationName() + "]\r\n";
  std::string savedSettings;
  std::unique_ptr<vd::Show> show;
  std::unique_ptr<TestPane> editor;
  std::unique_ptr<vd::StagePane> stage;
  FakeEditorLink link;
  vd::SurfaceHandle surface = nullptr;
};

}  // namespace vdtest
