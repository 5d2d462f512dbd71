#include "Common/CrossPlatform/native/HeadlessDialogs.h"

namespace vd {

namespace headless {
namespace {
std::vector<std::string> g_log;
std::vector<int> g_answers;

// Consumes the front answer; an empty script gives -1, which reads as "no" in AskYesNo and as
// cancel in AskYesNoCancel.
int NextAnswer() {
  if (g_answers.empty()) return -1;
  int a = g_answers.front();
  g_answers.erase(g_answers.begin());
  return a;
}
}  // namespace

std::vector<std::string>& MessageLog() { return g_log; }
std::vector<int>& AnswerScript() { return g_answers; }
void ResetDialogs() {
  g_log.clear();
  g_answers.clear();
}
}  // namespace headless

void ShowMessage(const char* text, long code) { headless::MessageLog().push_back(MessageText(text, code)); }

bool AskYesNo(const char* text, const char* caption) {
  headless::MessageLog().push_back(text ? text : "");
  return headless::NextAnswer() == 1;
}

int AskYesNoCancel(const char* text, const char* caption) {
  headless::MessageLog().push_back(text ? text : "");
  int a = headless::NextAnswer();
  return a == 1 ? 1 : a == 0 ? 0 : -1;
}

}  // namespace vd
