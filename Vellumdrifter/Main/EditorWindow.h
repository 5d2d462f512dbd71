// The editor's main window: menu bar and shortcuts, the background and the status panel, the
// three panes it owns, and the quit message that carries the verdict of the editing
// (0 apply the show to the clip, anything else discard it).
#pragma once

#include <cstdint>
#include <memory>

#include "Common/CrossPlatform/BitmapButton.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/KeyFrame.h"

namespace vd {

class Show;
class StagePane;
class TimelinePane;
class ViewerPane;
class EditorLink;

// The name the window's title shows.
constexpr const char* kDisplayName = "Vellumdrifter";

// Bitmap resources of the main window.
namespace editor_bitmap {
constexpr int kBackgroundTile = 113;  // 128 x 128, 8 bits
constexpr int kApplyPressed = 121;    // 18 x 18
constexpr int kApplyNormal = 122;
constexpr int kTileSize = 128;
}  // namespace editor_bitmap

// The exit codes of the editing, carried by the quit message.
constexpr int kApplyEditing = 0;
constexpr int kDiscardEditing = 1;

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
  // The close box, "Apply Moves and Close", Ctrl+Q and the apply button: apply and leave.
  void CloseRequest();

  // The panes it owns (null after destruction began); each is reached through its slot.
  StagePane* Stage() const { return stage_.get(); }

  vd::Show& show;
  BitmapButton applyButton;

 private:
  friend intptr_t MainWindowEvents(WindowHandle, uint32_t, uintptr_t, intptr_t);
  void Keys(uint32_t message, int code);
  void LeftButtonUp(int x, int y);
  void ZoomPresetClick(int y, int bottom);
  void WindowDestroyed();
  // The background tiles, in the grid Paint lays them, that meet `area`.
  void TileBackground(const Rect& area);

  TiledBitmap background_{editor_bitmap::kBackgroundTile, editor_bitmap::kTileSize};
  std::unique_ptr<StagePane> stage_;
  std::unique_ptr<TimelinePane> timeline_;
  std::unique_ptr<ViewerPane> viewer_;
  std::unique_ptr<EditorLink> link_;
  int statusLineWidth_ = 0;  // of the summary line last drawn, so its ends can be cleared
};

// The main window's event function: forwards to MessageTarget() (default handling only
// while there is none).
intptr_t MainWindowEvents(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The open editor (null outside a setup request) and the window the main window's events go
// to (set by the session right after construction, cleared after destruction).
EditorWindow* CurrentEditorWindow();
EditorWindow* MessageTarget();
void SetMessageTarget(EditorWindow* editor);

// The editor's modal loop on the host's thread: takes and dispatches messages until the
// quit message and returns its code; a wait that fails leaves without applying.
int RunEditorLoop();

// A whole setup session on the host's thread: builds the editor, runs its modal loop until
// the quit message and destroys it. Returns the quit code: 0 apply, 1 leave without applying.
int RunEditorSession(vd::Show& show);

// The zoom preset bands under the status panel: the scale a release at y selects for a
// client bottom, or `current` when y is outside the bands or on a band boundary.
float ZoomPresetScale(int y, int bottom, float current);

}  // namespace vd
