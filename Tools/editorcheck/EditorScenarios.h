// The editor's scenarios: what a user does, from opening the editor through the host's
// setup request to the frames the host renders afterwards, each followed by checks on the
// show, the settings file, the written record and the screen. The native build runs them on
// the headless window system, the plug-in's build on real windows (under Wine here).
#pragma once

#include <string>

namespace vdscenario {

struct RunOptions {
  std::string folder;  // scratch files, the settings file and what the scripts compare
  std::string only;    // run only the scenario whose name starts so
};

// The number of scenarios that failed.
int RunEditorScenarios(const RunOptions& options);

}  // namespace vdscenario
