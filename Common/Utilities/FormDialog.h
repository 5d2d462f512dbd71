// Forms drawn straight onto a pane and run by their own message loop: a list of field
// descriptions (the first two characters choose the control) and a parallel list of value
// texts, edited in place. "@C" check box, "@R" radio button ("@Rtitle|label" starts a group),
// "@S" slider 0..100, "@L" colour swatch (decimal 0x00BBGGRR), "@F" folder; any text without
// "@" is a text box labelled with the whole description.
#pragma once

#include "Common/CrossPlatform/FileSpec.h"

namespace vd {

class WindowBase;

constexpr int kFormSlotSize = 64;  // 63 characters and the terminator
using FormSlot = char[kFormSlotSize];

namespace form_result {
constexpr int kCancel = 0, kOk = 1, kApply = 2;
}

// count < 0: -count fields and an "Apply" button. (x, y): the form's top-left corner in the
// parent's client coordinates. Returns 1 OK, 0 Cancel, 2 Apply.
int FormDialog(WindowBase* parent, int x, int y, int count, const FormSlot* descriptions, FormSlot* values,
               const char* title);

// The file buffer of every folder field's dialog; keeps the last chosen path.
FileSpec& FolderChooserSpec();

}  // namespace vd
