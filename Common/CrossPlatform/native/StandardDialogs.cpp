#include "Common/CrossPlatform/native/HeadlessDialogs.h"

#include <algorithm>
#include <cstring>

#include "Common/CrossPlatform/Window.h"

namespace vd {

namespace headless {
namespace {
std::vector<std::string> g_promptAnswers;
std::vector<PromptRecord> g_promptLog;
std::vector<FileAnswer> g_fileAnswers;
std::vector<FileDialogRecord> g_fileLog;
}  // namespace

// These accessors return the live lists, so callers can queue answers or clear records directly.
std::vector<std::string>& PromptAnswers() { return g_promptAnswers; }
std::vector<PromptRecord>& PromptLog() { return g_promptLog; }
std::vector<FileAnswer>& FileAnswers() { return g_fileAnswers; }
std::vector<FileDialogRecord>& FileDialogLog() { return g_fileLog; }
void ResetStandardDialogs() {
  g_promptAnswers.clear();
  g_promptLog.clear();
  g_fileAnswers.clear();
  g_fileLog.clear();
}
}  // namespace headless

namespace {
char g_promptResult[kPromptTextSize];
WindowHandle g_promptOwner = nullptr;

std::string Bounded(const char* text) { return text ? std::string(text, strnlen(text, kPromptTextSize - 1)) : std::string(); }

bool RunFileDialog(bool save, FileSpec& file, const char* filter, const char* defaultExtension,
                   const FileSpec* initialFolder) {
  file.volume = 0;
  file.folderId = 0;
  headless::FileDialogRecord rec;
  rec.save = save;
  std::string list = PlatformFilter(filter);
  for (size_t i = 0; i < list.size() && list[i]; i += std::strlen(list.c_str() + i) + 1) rec.filterParts.push_back(list.c_str() + i);
  rec.defaultExtension = save && defaultExtension ? defaultExtension : "";
  if (initialFolder) rec.initialFolder = std::string(initialFolder->path, strnlen(initialFolder->path, FileSpec::kPathSize));
  rec.proposed = ProposedFileName(file, !save);
  rec.mustExist = !save;
  rec.confirmReplace = save;
  headless::FileDialogLog().push_back(rec);
  auto& answers = headless::FileAnswers();
  if (answers.empty()) return false;
  headless::FileAnswer a = answers.front();
  answers.erase(answers.begin());
  if (!a.chosen) return false;
  file.SetPath(a.path.c_str());
  return true;
}
}  // namespace

void SetPromptOwner(const WindowBase* owner) { g_promptOwner = owner ? owner->Handle() : nullptr; }

void AnswerNextPrompt(const char* text) { headless::PromptAnswers().push_back(text ? text : ""); }

int PromptText(char* text, const char* caption, const char* line1, const char* line2) {
  headless::PromptRecord rec{Bounded(caption), Bounded(line1), Bounded(line2), Bounded(text), g_promptOwner};
  headless::PromptLog().push_back(rec);
  std::string typed = rec.proposed;
  auto& answers = headless::PromptAnswers();
  if (!answers.empty()) {
    typed = answers.front();
    answers.erase(answers.begin());
  }
  // The box holds at most 79 characters; they go through the result buffer to the caller.
  size_t n = std::min(typed.size(), size_t(kPromptTextSize - 1));
  std::memcpy(g_promptResult, typed.data(), n);
  g_promptResult[n] = 0;
  if (text) std::memcpy(text, g_promptResult, n + 1);
  return 1;
}

// Opening records that the file must exist and leaves the default extension out of the log.
bool ChooseOpenFile(const WindowBase* owner, FileSpec& result, const char* filter, const char* defaultExtension,
                    const FileSpec* initialFolder) {
  return RunFileDialog(false, result, filter, defaultExtension, initialFolder);
}

bool ChooseSaveFile(const WindowBase* owner, FileSpec& file, const char* filter, const char* defaultExtension,
                    const FileSpec* initialFolder) {
  return RunFileDialog(true, file, filter, defaultExtension, initialFolder);
}

}  // namespace vd
