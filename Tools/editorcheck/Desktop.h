// What the scenarios need of the window system beyond the toolkit: a menu item chosen by
// its label, a key pressed, a pixel read off the screen, and the answers a user gives to the
// message boxes and file dialogs that come up. One file per backend: the headless window
// system answers from its scripts, real Win32 windows are answered by a hook that reads each
// box as it comes up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Events.h"

namespace vdscenario {

enum class Reply { kOk, kYes, kNo, kCancel };

// A box or file dialog the user expects to come up next, and what they do with it.
struct Expected {
  enum Kind { kBox, kOpenDialog, kSaveDialog } kind = kBox;
  std::string words;  // a message box: words of its text or caption
  Reply reply = Reply::kOk;
  std::string path;   // a file dialog answered kOk: the file typed into it
};

void StartDesktop();
void StopDesktop();

void ExpectNext(const Expected& e);
// The boxes and dialogs that came up since the last call, checked against what was expected:
// one line for each that was not what the user expected, or did not come up at all.
std::vector<std::string> SettleExpectations();
// Every box text shown since the start, as the user read it.
const std::vector<std::string>& BoxesShown();

// Chooses the item shown as `label` ("Undo\tCtrl+Z") in the popup `popup` of the window's
// menu bar: false when there is none, or it is greyed (the click does nothing).
bool ChooseMenuItem(vd::WindowHandle window, const std::string& popup, const std::string& label);
void PressKey(vd::WindowHandle window, int virtualKey);
// The colour (0x00BBGGRR) of a client pixel as it is on the screen.
uint32_t ScreenPixel(vd::WindowHandle window, int x, int y);

}  // namespace vdscenario
