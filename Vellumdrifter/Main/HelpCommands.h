// The Help menu: the help page in the system's browser, and the product's name and version.
#pragma once

#include <string>

namespace vd {

class EditorWindow;

// The help page, installed beside the plug-in (natively beside the command-line tool).
constexpr const char* kHelpPageName = "Vellumdrifter.html";

std::string HelpPagePath();
// The version the About box shows.
const char* ProductVersion();

void HelpContents(EditorWindow& editor);

}  // namespace vd
