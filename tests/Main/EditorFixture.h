// An editor main window on the headless backend, as a setup request opens it: settings from a
// given text, the show, the window registered as the message target, and a pump that runs the
// editor's loop over what a test queued.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/native/Headless.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "TestSupport.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/EditorWindow.h"

namespace vdtest {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vd::headless::ResetWindows();
    vd::MakeStandardFonts();
    vd::SetSystemDirectoryOverride(ScratchDir());
    std::remove(SettingsFile().c_str());
    UseSettings("");
    vd::currentTime = 0;  // an editor opens at the start of the show
  }
  void TearDown() override {
    Close();
    vd::DeleteStandardFonts();
    vd::headless::ResetWindows();
    std::remove(SettingsFile().c_str());
    vd::SetSystemDirectoryOverride("");
    vd::Settings().SetTextFromBytes("", 0);
  }

  // Settings lines ("Key=Value" each) as if read from the file.
  static void UseSettings(const std::string& lines) {
    std::string text = "[Vellumdrifter]\r\n" + lines;
    vd::Settings().SetTextFromBytes(text.data(), text.size());
  }
  static std::string SettingsFile() { return ScratchDir() + "/Vellumdrifter.ini"; }

  void Open() {
    show = std::make_unique<vd::Show>();
    editor = std::make_unique<vd::EditorWindow>(*show);
    vd::SetMessageTarget(editor.get());
    Pump();
  }
  void Close() {
    editor.reset();
    vd::SetMessageTarget(nullptr);
  }
  // Takes and dispatches queued messages until the queue is empty or a quit comes; returns
  // the quit code, or -1 when there was none.
  static int Pump() {
    vd::Message m;
    while (vd::WaitMessage(m)) vd::DispatchMessageTo(m);
    return vd::LastWaitSawQuit() ? vd::QuitCode() : -1;
  }
  vd::WindowHandle Window() const { return editor->Handle(); }
  void Key(int virtualKey) {
    vd::headless::SetFocusWindow(Window());
    vd::headless::PostKey(virtualKey);
  }
  void Char(int character) {
    vd::headless::SetFocusWindow(Window());
    vd::headless::PostChar(character);
  }

  std::unique_ptr<vd::Show> show;
  std::unique_ptr<vd::EditorWindow> editor;
};

}  // namespace vdtest
