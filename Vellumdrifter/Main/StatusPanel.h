// The status panel in the main window's bottom-left corner: the stage zoom as four marks, the
// camera in numbers, the apply button and a one-line summary of the render settings.
#pragma once

#include <string>

#include "Vellumdrifter/Doc/KeyFrame.h"

namespace vd {

class Show;

// The summary line: the frame rate, then a piece for each render setting that is on.
std::string StatusLine(const Show& show);

// The three camera lines, each value truncated toward zero.
struct CameraReadout {
  std::string position, width, rotation;
};
CameraReadout ReadoutFor(const KeyFrame& camera);

// Which zoom mark (0 100%, 1 50%, 2 25%, 3 10%) a stage scale selects; -1 for none.
int SelectedZoomMark(float scale);

}  // namespace vd
