// Nudging the working camera with the arrow and page keys: a pixel at a time, or with Ctrl
// against the picture's edges; every other key and character is the editor window's.
#include <algorithm>

#include "Common/CrossPlatform/Events.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Stage/StageConstants.h"
#include "Vellumdrifter/Stage/StagePane.h"

namespace vd {

using namespace stage;

bool StagePane::Nudge(int virtualKey) {
  const bool ctrl = IsKeyDown(kKeyCtrl);
  const float pictureWidth = float(show_.preparedPicture.Width());
  const float pictureHeight = float(show_.preparedPicture.Height());
  const float a = show_.aspect;
  KeyFrame& c = camera;
  switch (virtualKey) {
    case kKeyPageUp:
      c.width = ctrl ? pictureHeight / a : c.width + 1;
      break;
    case kKeyPageDown:
      c.width = ctrl ? pictureWidth : std::max(c.width - 1, kMinimumNudgedWidth);
      break;
    case kKeyHome:
      if (!ctrl) return false;
      c.centerX = float(pictureWidth * 0.5);
      c.centerY = float(pictureHeight * 0.5);
      break;
    case kKeyLeft:
      c.centerX = ctrl ? float(c.width * 0.5) : c.centerX - 1;
      break;
    case kKeyUp:
      c.centerY = ctrl ? float(c.width * 0.5 * a) : c.centerY - 1;
      break;
    case kKeyRight:
      c.centerX = ctrl ? float(pictureWidth - c.width * 0.5) : c.centerX + 1;
      break;
    case kKeyDown:
      c.centerY = ctrl ? float(pictureHeight - c.width * 0.5 * a) : c.centerY + 1;
      break;
    default:
      return false;
  }
  Paint();
  return true;
}

void StagePane::ToEditorWindow(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  EditorLink* link = RegisteredEditorLink();
  WindowBase* editor = link ? link->MainWindow() : nullptr;
  if (editor) editor->HandleMessage(message, wParam, lParam);
}

}  // namespace vd
