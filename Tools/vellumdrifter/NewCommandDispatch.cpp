/*
 * Passes the words on unchanged and returns RunNewCommand's exit code.
 */
#include <vector>

#include "Commands.h"
#include "NewCommand.h"

namespace vdtool {

int RunNew(const Words& words) { return RunNewCommand(words); }

}  // namespace vdtool
