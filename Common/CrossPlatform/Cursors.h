// The mouse cursor by shape code: 1 arrow, 2 cross, 3 text beam, 4 prohibition, 5 four-way,
// 6 NE-SW sizing, 7 vertical sizing, 8 NW-SE sizing, 9 horizontal sizing, 10 up arrow,
// 11 hourglass, 12-14 the module's cursor resources 106, 135, 136; any other code: none.
#pragma once

namespace vd {

enum CursorShape {
  kCursorArrow = 1,
  kCursorWait = 11,
};

void SetCursorShape(int code);
// The code last set (the headless backend's way of showing the cursor).
int CurrentCursorShape();
// False after a code that names no cursor (or a resource cursor that did not load).
bool CursorShown();

}  // namespace vd
