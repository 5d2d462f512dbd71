// Start and end of the process-wide state that every request shares: module, fonts,
// application name, screen work area and the settings text.
#pragma once

namespace vd {

struct WorkArea {
  int right = 0;
  int bottom = 0;
};

int StartRuntime(void* module, const char* name, int iconId);
void EndRuntime();
bool RuntimeStarted();
const WorkArea& ScreenWorkArea();
int ApplicationIcon();

}  // namespace vd
