// Placeholder until the keyframe options form lands.
#include "Vellumdrifter/TimeLine/KeyOptionsDialog.h"

namespace vd {

bool KeyOptionsDialog(WindowBase*, int, int, KeyFrame&, bool) { return false; }

}  // namespace vd
