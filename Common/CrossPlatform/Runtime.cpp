#include "Common/CrossPlatform/Runtime.h"

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/SettingsStore.h"

namespace vd {

namespace {
bool g_started = false;
int g_icon = 0;
WorkArea g_workArea;
bool g_saveAtEnd = true;
}  // namespace

int StartRuntime(void* module, const char* name, int iconId) {
  SetModuleHandle(module);
  g_icon = iconId;
  MakeStandardFonts();
  QueryWorkArea(g_workArea.right, g_workArea.bottom);
  SetApplicationName(name);
  Settings().Load();
  g_started = true;
  return 1;
}

void EndRuntime() {
  DeleteStandardFonts();
  if (g_saveAtEnd) Settings().Save();
  g_started = false;
}

void SetSettingsSavedAtEnd(bool save) { g_saveAtEnd = save; }

bool RuntimeStarted() { return g_started; }
const WorkArea& ScreenWorkArea() { return g_workArea; }
int ApplicationIcon() { return g_icon; }

}  // namespace vd
