#include "Common/CrossPlatform/Cursors.h"

namespace vd {

namespace {
int g_cursor = kCursorArrow;
}

void SetCursorShape(int code) { g_cursor = code; }
int CurrentCursorShape() { return g_cursor; }

}  // namespace vd
