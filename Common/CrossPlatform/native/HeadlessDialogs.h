// What the headless message boxes, text prompt and file dialogs showed, and the answers
// they will give: set and read by tests and by the command-line tool. Native backend only.
#pragma once

#include <string>
#include <vector>

#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/StandardDialogs.h"

namespace vd {

namespace headless {

// The message boxes.
std::vector<std::string>& MessageLog();
// Answers for AskYesNo / AskYesNoCancel, taken from the front; an empty script answers
// -1 (cancel / no).
std::vector<int>& AnswerScript();
void ResetDialogs();

// The text prompt and the file dialogs.
struct PromptRecord {
  std::string caption, line1, line2, proposed;
  WindowHandle owner = nullptr;  // the window the prompt was opened over
};
// Texts the prompt "types", taken from the front; with none left the proposal is kept.
std::vector<std::string>& PromptAnswers();
std::vector<PromptRecord>& PromptLog();

struct FileDialogRecord {
  bool save = false;
  std::vector<std::string> filterParts;
  std::string defaultExtension, initialFolder, proposed;
  bool mustExist = false, confirmReplace = false;
};
struct FileAnswer {
  bool chosen = false;
  std::string path;
};
// Answers of the file dialogs, from the front; with none left the dialog is cancelled.
std::vector<FileAnswer>& FileAnswers();
std::vector<FileDialogRecord>& FileDialogLog();
void ResetStandardDialogs();

}  // namespace headless

}  // namespace vd
