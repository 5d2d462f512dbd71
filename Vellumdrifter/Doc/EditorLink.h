// How the show document reaches the editor's panes without depending on them. The editor
// registers one EditorLink while its window exists; with none registered (a render request,
// the command-line tool, a unit test) the document acts as if the panes did not exist: the
// working camera is the document's own, there is no timeline zoom, nothing is repainted and
// a beep is the system's.
#pragma once

#include <cstdint>

#include "Vellumdrifter/Doc/KeyFrame.h"

namespace vd {

class WindowBase;

// What TimelineFramesPer60 answers when no timeline exists.
constexpr int32_t kNoTimeline = 0;

class EditorLink {
 public:
  virtual ~EditorLink() = default;

  // The stage's working camera, or null when there is no stage.
  virtual KeyFrame* StageCamera() { return nullptr; }
  // The timeline's scale in frames per 60 pixels; kNoTimeline (or any value below 1) when
  // there is no timeline.
  virtual int32_t TimelineFramesPer60() { return kNoTimeline; }

  // The repaints after the current time moved, called in this order.
  virtual void RepaintStage() {}
  virtual void RenderViewerFrame() {}
  virtual void KeepTimelineCursorVisible() {}
  virtual void ShowViewerTime(int32_t time) {}

  // The system's default beep.
  virtual void Beep();

  // The editor's windows, for what one pane hands another: keys and characters to the main
  // window, msgCancelDrag to a pane, the viewer hidden while a dialog is open, a pane's
  // rectangle. Null when that window does not exist; every caller checks.
  virtual WindowBase* MainWindow() { return nullptr; }
  virtual WindowBase* StageWindow() { return nullptr; }
  virtual WindowBase* TimelineWindow() { return nullptr; }
  virtual WindowBase* ViewerWindow() { return nullptr; }

  // The main window's status panel for a camera, and its Edit menu from the selection.
  virtual void DrawStatusPanel(const KeyFrame& camera) {}
  virtual void RefreshEditMenu() {}
  // A new viewer frame for the stage's camera: the full renderer, or the quick path.
  virtual void RedrawViewer(bool full) {}
};

// Registers the editor's link (null clears it). Unregister clears it only when `link` is
// the one registered, so a late destructor cannot remove its successor.
void RegisterEditorLink(EditorLink* link);
void UnregisterEditorLink(EditorLink* link);
EditorLink* RegisteredEditorLink();

// The document's side of the link.
int32_t TimelineFramesPer60();   // kNoTimeline without a timeline
void RepaintPanesForTime(int32_t time);
void EditorBeep();

}  // namespace vd
