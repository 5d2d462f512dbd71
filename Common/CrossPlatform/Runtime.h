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
// Whether EndRuntime writes the settings file back (the plug-in always does; the
// command-line tool only when the user asks).
void SetSettingsSavedAtEnd(bool save);
bool RuntimeStarted();
const WorkArea& ScreenWorkArea();
int ApplicationIcon();

}  // namespace vd
