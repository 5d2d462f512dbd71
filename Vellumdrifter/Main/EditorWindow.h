// The editor's main window: menu bar and shortcuts, the background and the status panel, the
// three panes it owns, and the quit message that carries the verdict of the editing
// (0 apply the show to the clip, anything else discard it).
#pragma once

#include <cstdint>

#include "Common/CrossPlatform/BitmapButton.h"
#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/KeyFrame.h"

namespace vd {

class Show;

class EditorWindow : public WindowBase {
 public:
  // Builds the window, its menus and the panes (stage, timeline, viewer, in that order).
  EditorWindow(vd::Show& show, WindowBase* owner = nullptr);
  // Writes the settings, destroys the panes and the window; safe when the window is gone.
  ~EditorWindow() override;

  intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void Paint() override;

  void DrawStatusPanel(const KeyFrame& camera);
  void RefreshEditMenu();
  // The product's display name, with " - " and the show file's name when one is given.
  void ShowFileInTitle(const char* path);
  // Runs a command as a menu choice does (a command message, second word 0).
  void RunCommand(int32_t command);

  vd::Show& show;
  BitmapButton applyButton;
};

// The open editor (null outside a setup request) and the window the main window's events go
// to (set by the session right after construction, cleared after destruction).
EditorWindow* CurrentEditorWindow();
EditorWindow* MessageTarget();

// A whole setup session on the host's thread: builds the editor, runs its modal loop until
// the quit message and destroys it. Returns the quit code: 0 apply, 1 leave without applying.
int RunEditorSession(vd::Show& show);

}  // namespace vd
