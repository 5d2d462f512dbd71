// The test host's commands. Each returns the process exit code: 0 done, 1 bad command
// line, 2 the plug-in or its host library could not be loaded, 3 an input or output file
// failed, 4 the plug-in wrote outside the destination.
#pragma once

#include "Tools/vdhost/Options.h"

namespace vdhost {

// Renders frames: one request per part and repeat, frames appended to --out.
int RunRender(const Options& options);
// The setup request (opens the editor); --record-out receives the parameter block.
int RunSetup(const Options& options);
// Many requests in one process, as a host makes them over hours (see Soak.cpp).
int RunSoak(const Options& options);
// Lists every resource of the plug-in with its bytes, and loads its pictures and cursors.
int RunResources(const Options& options);

}  // namespace vdhost
