#include "Common/CrossPlatform/Dialogs.h"

#include <windows.h>

namespace vd {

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
