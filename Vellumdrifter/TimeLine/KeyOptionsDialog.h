// The keyframe options form: a key's position, width, rotation and ease, typed in.
#pragma once

#include "Vellumdrifter/Doc/KeyFrame.h"

namespace vd {

class WindowBase;

// Runs "Set KeyFrame Options" over `stage` (the stage's window; with none nothing is shown and
// the key stays) near the reference point, with the first four fields in the short form or all
// eleven. True when the user confirmed; the key is then rewritten, otherwise unchanged.
bool KeyOptionsDialog(WindowBase* stage, int referenceX, int referenceY, KeyFrame& key, bool shortForm);

}  // namespace vd
