// The Help menu: the help page in the system's browser, and the product's name and version.
#pragma once

#include <string>

namespace vd {

class EditorWindow;

constexpr const char* kProductVersion = "1.1";
// The help page, installed beside the plug-in (natively beside the command-line tool).
constexpr const char* kHelpPageName = "Vellumdrifter.html";

std::string HelpPagePath();
std::string AboutText();

void HelpContents(EditorWindow& editor);
void About(EditorWindow& editor);

}  // namespace vd
