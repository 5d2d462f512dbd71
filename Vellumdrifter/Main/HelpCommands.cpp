/*
 * Builds the help page's path beside the module and hands it to the system to open, naming the
 * path in a message when that fails; the About text joins the display name and version.
 */
#include "Vellumdrifter/Main/HelpCommands.h"

#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/Documents.h"
#include "Common/CrossPlatform/Platform.h"
#include "Vellumdrifter/Main/EditorWindow.h"

namespace vd {

std::string HelpPagePath() { return ModuleFolder() + kHelpPageName; }

const char* ProductVersion() { return VD_VERSION; }

std::string AboutText() { return std::string(kDisplayName) + " version " + ProductVersion(); }

void HelpContents(EditorWindow& editor) {
  std::string page = HelpPagePath();
  if (!OpenDocument(&editor, page.c_str())) ShowMessage(("The help page could not be opened: " + page).c_str());
}

void About(EditorWindow&) { ShowMessage(AboutText().c_str()); }

}  // namespace vd
