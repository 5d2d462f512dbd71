// Behaviour checks of the windows, events, forms and the colour chooser that both backends
// run the same way: natively on the headless window system, in the plug-in's build on real
// Win32 windows (under Wine and Xvfb here). Prints one line per check and a total.
#pragma once

namespace vdcheck {

// The number of failed checks.
int RunScenarios();

}  // namespace vdcheck
