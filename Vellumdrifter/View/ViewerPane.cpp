// The viewer's life and its events: construction with its placement, destruction, and the
// event handler that hands each event to the topic that deals with it.
#include "Vellumdrifter/View/ViewerPane.h"

#include "Common/CrossPlatform/Cursors.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/View/ViewerMetrics.h"
#include "Common/CrossPlatform/Surface.h"

namespace vd {

using namespace viewer;

// If the window cannot be created, the constructor returns with the slot still empty, so code that
// looks the viewer up there does not find this one.
ViewerPane::ViewerPane(vd::Show& show, WindowBase* editor) : show_(show) {
  WindowSlot<ViewerPane>::Empty();
  showTvSafe = Settings().GetInt("ShowTVSafe", 0) != 0;
  dualScreen = Settings().GetInt("DualScreenViewer", 0) != 0;
  playback.direction = 0;
  // Set before any play can start, since AdvancePlayback divides by it; TicksPerFrame never
  // returns less than 1. A counter at 10,000,000 per second and a timeScale of 2500 give 400,000
  // ticks.
  playback.ticksPerFrame = TicksPerFrame(PerfFrequency(), timeScale);

  parent_ = editor;
  if (!Create(parent_, kFrameFlags, WindowSlot<ViewerPane>::Events)) return;

  backButton.Init(kBackBitmaps[0], kBackBitmaps[1], 0, kBackBitmaps[2], BitmapButton::kNormal);
  stopButton.Init(kStopBitmaps[0], kStopBitmaps[1], 0, kStopBitmaps[2], BitmapButton::kNormal);
  playButton.Init(kPlayBitmaps[0], kPlayBitmaps[1], 0, kPlayBitmaps[2], BitmapButton::kNormal);
  keyButton.Init(kKeyBitmaps[0], kKeyBitmaps[1], 0, kKeyBitmaps[2], BitmapButton::kNormal);

  // Without an editor window the viewer is placed over the screen's work area.
  Rect editorRect;
  if (!editor || !editor->WindowRect(editorRect)) {
    int right = 0, bottom = 0;
    QueryWorkArea(right, bottom);
    SetRect(editorRect, 0, 0, right, bottom);
  }
  SetZOrder(nullptr, true);
  // With nothing remembered, an editor at (0, 0, 1920, 1080) gives width 240, left 1640 and top
  // 80. The bottom is provisional: Layout replaces it with one computed from the width and aspect.
  MoveTo(ViewerPlacement(editorRect, dualScreen), true);
  SetTitle(kTitle);

  // Filled only now that the window exists and the buttons have their bitmaps.
  WindowSlot<ViewerPane>::Fill(this);
  // Kept hidden while the two layouts below change its size.
  Show(0);
  Layout(kProbeAspect);
  Layout(show_.aspect);
  Show(1);
}

// The frame buffer goes with the members, the window after it with the base.
ViewerPane::~ViewerPane() { WindowSlot<ViewerPane>::Empty(); }

intptr_t ViewerPane::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case msg::kMove:
    case msg::kSize:
      // Restores the height that fits the aspect after the user resizes, and stores the new place
      // and width in the settings. Layout's own move comes back here, which its depth count
      // bounds.
      Layout(show_.aspect);
      break;
    case msg::kPaint:
      Paint();
      break;
    case msg::kMouseMove:
      // The timeline may have left the sizing cursor on from hovering over a key.
      SetCursorShape(kCursorArrow);
      break;
    case msg::kLButtonDown: {
      ScopedSurface drawing(*this);
      int x = MouseX(lParam), y = MouseY(lParam);
      // This only shows the press; the release is handled separately in PointerReleased.
      for (BitmapButton* b : {&backButton, &stopButton, &playButton, &keyButton}) b->HitTest(x, y, BitmapButton::kPressed);
      break;
    }
    case msg::kLButtonUp:
      PointerReleased(MouseX(lParam), MouseY(lParam));
      break;
    case msg::kLButtonDblClk:
      if (PointInRect(timecodeBox, MouseX(lParam), MouseY(lParam))) AskForTimecode();
      break;
    case msg::kActivateApp:
      // A wParam of 0 means another application is becoming active, and the viewer hides until
      // this one returns.
      Show(wParam == 0 ? 0 : 1);
      break;
    case msg::kKeyDown:
    case msg::kChar:
      // Only the key-down is held back: in a character message 16 is a control character, not
      // Shift, and still goes to the editor.
      if (message == msg::kKeyDown && wParam == kShiftKey) break;
      if (EditorLink* link = RegisteredEditorLink()) {
        if (WindowBase* main = link->MainWindow()) main->HandleMessage(message, wParam, lParam);
      }
      break;
    case msg::kClose:
      PostQuit(0);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace vd
