/*
 * Remembers the last cursor code set; only codes 1 to 14 count as shown.
 */
#include "Common/CrossPlatform/Cursors.h"

namespace vd {

namespace {
int g_cursor = kCursorArrow;
}

void SetCursorShape(int code) { g_cursor = code; }
int CurrentCursorShape() { return g_cursor; }
bool CursorShown() { return g_cursor >= 1 && g_cursor <= 14; }

}  // namespace vd
