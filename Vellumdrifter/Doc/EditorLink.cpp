/*
 * Passes the document's requests on to the registered link, kept in one global pointer that this
 * code never deletes. With no link, repaints are dropped and the beep goes straight to the system.
 */
#include "Vellumdrifter/Doc/EditorLink.h"

#include "Common/CrossPlatform/Platform.h"

namespace vd {

namespace {
EditorLink* g_link = nullptr;
}  // namespace

void EditorLink::Beep() { SystemBeep(); }

void RegisterEditorLink(EditorLink* link) { g_link = link; }

void UnregisterEditorLink(EditorLink* link) {
  if (g_link == link) g_link = nullptr;
}

EditorLink* RegisteredEditorLink() { return g_link; }

int32_t TimelineFramesPer60() {
  if (!g_link) return kNoTimeline;
  int32_t s = g_link->TimelineFramesPer60();
  // Zero and negative scales become kNoTimeline, so a caller has one value to test.
  return s < 1 ? kNoTimeline : s;
}

void RepaintPanesForTime(int32_t time) {
  if (!g_link) return;
  g_link->RepaintStage();
  g_link->RenderViewerFrame();
  g_link->KeepTimelineCursorVisible();
  g_link->ShowViewerTime(time);
}

void EditorBeep() {
  if (g_link) {
    g_link->Beep();
  } else {
    SystemBeep();
  }
}

}  // namespace vd
