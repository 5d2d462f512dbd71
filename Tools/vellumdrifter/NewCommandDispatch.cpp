#include "Commands.h"

namespace vdtool {

int RunNew(const Words& words) { return Fail(2, "new: not available in this build"); }

}  // namespace vdtool
