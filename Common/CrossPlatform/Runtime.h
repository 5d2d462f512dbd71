// Start and end of the process-wide state that every request shares: module, fonts,
// application name and the settings text. (The viewer asks the platform for the screen's
// work area itself when it places its window.)
#pragma once

namespace vd {

int StartRuntime(void* module, const char* name, int iconId);
void EndRuntime();
// Whether EndRuntime writes the settings file back (the plug-in always does; the
// command-line tool only when the user asks).
void SetSettingsSavedAtEnd(bool save);
// False when the last EndRuntime was to write the settings file and could not.
bool SettingsSavedAtEnd();
int ApplicationIcon();

}  // namespace vd
