/*
 * Brings up and takes down state shared across the process. StartRuntime sets the application name
 * before loading, since the settings file's name is built from it; EndRuntime deletes the fonts,
 * then saves unless saving was switched off.
 */
#include "Common/CrossPlatform/Runtime.h"

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/SettingsStore.h"

namespace vd {

namespace {
int g_icon = 0;
bool g_saveAtEnd = true;
bool g_savedAtEnd = true;
}  // namespace

int StartRuntime(void* module, const char* name, int iconId) {
  SetModuleHandle(module);
  g_icon = iconId;
  MakeStandardFonts();
  SetApplicationName(name);
  Settings().Load();
  return 1;
}

void EndRuntime() {
  DeleteStandardFonts();
  if (g_saveAtEnd) g_savedAtEnd = Settings().Save();
}

void SetSettingsSavedAtEnd(bool save) { g_saveAtEnd = save; }

bool SettingsSavedAtEnd() { return !g_saveAtEnd || g_savedAtEnd; }

int ApplicationIcon() { return g_icon; }

}  // namespace vd
