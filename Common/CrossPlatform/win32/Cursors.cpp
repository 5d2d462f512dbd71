/*
 * Turns cursor codes into Windows cursors and remembers the last code asked for. Codes 1 to 11
 * pick system cursors and 12 to 14 load the module's own resources, while other codes leave no
 * cursor on the screen.
 */
#include "Common/CrossPlatform/Cursors.h"

#include <windows.h>

#include "Common/CrossPlatform/Platform.h"

namespace vd {

namespace {
int g_cursor = kCursorArrow;
bool g_shown = true;
}

void SetCursorShape(int code) {
  g_cursor = code;
  LPCSTR system = nullptr;
  int resource = 0;
  switch (code) {
    case 1: system = IDC_ARROW; break;
    case 2: system = IDC_CROSS; break;
    case 3: system = IDC_IBEAM; break;
    case 4: system = IDC_NO; break;
    case 5: system = IDC_SIZEALL; break;
    case 6: system = IDC_SIZENESW; break;
    case 7: system = IDC_SIZENS; break;
    case 8: system = IDC_SIZENWSE; break;
    case 9: system = IDC_SIZEWE; break;
    case 10: system = IDC_UPARROW; break;
    case 11: system = IDC_WAIT; break;
    case 12: resource = 106; break;
    case 13: resource = 135; break;
    case 14: resource = 136; break;
    default: break;
  }
  HCURSOR c = nullptr;
  if (system) c = LoadCursorA(nullptr, system);
  else if (resource) {
    HINSTANCE module = static_cast<HINSTANCE>(ModuleHandle());
    c = LoadCursorA(module ? module : GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource));
  }
  // A failed load counts as hidden too, since SetCursor with null removes the cursor; g_cursor
  // still holds the requested code.
  g_shown = c != nullptr;
  SetCursor(c);
}

int CurrentCursorShape() { return g_cursor; }
bool CursorShown() { return g_shown; }

}  // namespace vd
