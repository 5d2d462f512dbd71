// The Help menu: the help page in the system's browser, and the product's name and version.
#pragma once

#include <string>

namespace vd {

class EditorWindow;

// The help page, installed beside the plug-in (natively beside the command-line tool).
constexpr const char* kHelpPageName = "Vellumdrifter.html";

std::string HelpPagePath();
// The product's display name and version.
std::string AboutText();
// The version the About box shows.
const char* ProductVersion();

void HelpContents(EditorWindow& editor);
void About(EditorWindow& editor);

}  // namespace vd
