#include "Common/CrossPlatform/Dialogs.h"

#include <windows.h>

namespace vd {

namespace headless {
// The plug-in has no script; these exist so that shared test helpers link.
std::vector<std::string>& MessageLog() { static std::vector<std::string> log; return log; }
std::vector<int>& AnswerScript() { static std::vector<int> answers; return answers; }
void ResetDialogs() {}
}  // namespace headless

void ShowMessage(const char* text, long code) {
  std::string s = MessageText(text, code);
  MessageBoxA(nullptr, s.c_str(), "", MB_OK | MB_TOPMOST);
}

bool AskYesNo(const char* text, const char* caption) {
  return MessageBoxA(nullptr, text, caption ? caption : "", MB_YESNO | MB_TOPMOST) == IDYES;
}

int AskYesNoCancel(const char* text, const char* caption) {
  int r = MessageBoxA(nullptr, text, caption ? caption : "", MB_YESNOCANCEL | MB_TOPMOST);
  return r == IDYES ? 1 : r == IDNO ? 0 : -1;
}

}  // namespace vd
