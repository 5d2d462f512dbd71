// Message boxes and questions. In the plug-in they are the platform's top-most boxes; in the
// native build they are answered from a script that tests set, and every text is logged
// (Common/CrossPlatform/native/HeadlessDialogs.h).
#pragma once

#include <string>

namespace vd {

constexpr long kNoCode = -9999;

// Text (at most 255 characters) plus, unless code is kNoCode, "  [ code ]".
std::string MessageText(const char* text, long code);

void ShowMessage(const char* text, long code = kNoCode);
bool AskYesNo(const char* text, const char* caption);
// 1 for Yes, 0 for No, -1 otherwise.
int AskYesNoCancel(const char* text, const char* caption);

// In place: keeps path up to and including its last backslash or colon (the first character is
// never taken for one); a path without either becomes empty.
void FolderOfPath(char* path);

}  // namespace vd
