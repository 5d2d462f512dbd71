// The text prompt over dialog resource 101 and the platform's open and save dialogs.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstring>

#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/StandardDialogs.h"
#include "Common/CrossPlatform/Window.h"

namespace vd {

namespace {
constexpr int kPromptDialog = 101;
constexpr int kFirstLine = 1000, kSecondLine = 1001, kInput = 1003;

// The exchange record: proposal and answer, caption, first line, second line.
struct PromptExchange {
  // Carries the proposal in; the answer travels back through g_promptResult.
  char text[kPromptTextSize];
  char caption[kPromptTextSize];
  char line1[kPromptTextSize];
  char line2[kPromptTextSize];
};

// Filled by PromptProcedure as the dialog ends and read by PromptText right after, so it serves
// one prompt at a time.
char g_promptResult[kPromptTextSize];
HWND g_promptOwner = nullptr;

// out must hold kPromptTextSize bytes. Longer text is cut to kPromptTextSize - 1 characters, and
// null gives an empty string.
void CopyBounded(char* out, const char* in) {
  size_t n = in ? strnlen(in, kPromptTextSize - 1) : 0;
  if (n) std::memcpy(out, in, n);
  out[n] = 0;
}

INT_PTR CALLBACK PromptProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // The record lives on PromptText's stack, which is valid here because DialogBoxParamA
      // returns only once the dialog has ended.
      auto* x = reinterpret_cast<PromptExchange*>(lParam);
      SetWindowTextA(dialog, x->caption);
      SetDlgItemTextA(dialog, kFirstLine, x->line1);
      SetDlgItemTextA(dialog, kSecondLine, x->line2);
      if (x->text[0]) SetDlgItemTextA(dialog, kInput, x->text);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        // OK, Esc and the close box alike keep what the box holds.
        GetDlgItemTextA(dialog, kInput, g_promptResult, kPromptTextSize);
        g_promptResult[kPromptTextSize - 1] = 0;
        EndDialog(dialog, 1);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      GetDlgItemTextA(dialog, kInput, g_promptResult, kPromptTextSize);
      g_promptResult[kPromptTextSize - 1] = 0;
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

// The armed answer: typed into the prompt's input when the prompt is activated, then OK.
std::string g_armedAnswer;
HHOOK g_answerHook = nullptr;

// Runs on window activations of the hooked thread. A window without the kInput control passes
// through and leaves the answer armed; the first one that has it uses the answer up.
LRESULT CALLBACK AnswerHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && g_answerHook) {
    HWND dialog = reinterpret_cast<HWND>(wParam);
    if (GetDlgItem(dialog, kInput)) {
      SetDlgItemTextA(dialog, kInput, g_armedAnswer.c_str());
      // Posted rather than sent, so OK is handled by the dialog's message loop after this
      // activation has finished.
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      HHOOK hook = g_answerHook;
      // Cleared before anything else runs, so a nested activation fails the test above and the
      // answer is given once.
      g_answerHook = nullptr;
      LRESULT r = CallNextHookEx(hook, code, wParam, lParam);
      UnhookWindowsHookEx(hook);
      return r;
    }
  }
  return CallNextHookEx(g_answerHook, code, wParam, lParam);
}

// Returns false when the user cancels or the dialog fails; the path in file is then unchanged, but
// its volume and folderId are already zeroed.
bool RunFileDialog(bool save, const WindowBase* owner, FileSpec& file, const char* filter,
                   const char* defaultExtension, const FileSpec* initialFolder) {
  file.volume = 0;
  file.folderId = 0;
  std::string list = PlatformFilter(filter);
  // Serves both ways: the proposed name goes in, the chosen full path comes out. The zero fill and
  // the copy limit of one byte less keep it terminated.
  char name[FileSpec::kPathSize];
  std::string proposal = ProposedFileName(file, !save);
  std::memset(name, 0, sizeof name);
  std::memcpy(name, proposal.data(), std::min(proposal.size(), sizeof name - 1));
  char initial[FileSpec::kPathSize];
  if (initialFolder) {
    std::memcpy(initial, initialFolder->path, sizeof initial);
    initial[sizeof initial - 1] = 0;
  }
  // The platform wants the extension without its dot.
  const char* ext = defaultExtension;
  if (ext && *ext == '.') ++ext;
  OPENFILENAMEA ofn;
  std::memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner ? static_cast<HWND>(owner->Handle()) : nullptr;
  ofn.hInstance = static_cast<HINSTANCE>(ModuleHandle());
  // The structure keeps only pointers, so list, name and initial must outlive the dialog call.
  ofn.lpstrFilter = list.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name;
  ofn.nMaxFile = sizeof name;
  ofn.lpstrInitialDir = initialFolder ? initial : nullptr;
  ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  BOOL chosen;
  if (save) {
    // Used for saving alone: ".txt" arrives here as "txt", while "." or an empty string becomes
    // null and nothing is appended to a typed name.
    ofn.lpstrDefExt = ext && *ext ? ext : nullptr;
    ofn.Flags |= OFN_OVERWRITEPROMPT;
    chosen = GetSaveFileNameA(&ofn);
  } else {
    ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    chosen = GetOpenFileNameA(&ofn);
  }
  if (!chosen) return false;
  name[sizeof name - 1] = 0;
  file.SetPath(name);
  return true;
}
}  // namespace

// Call it on the thread that will show the prompt, since the hook covers that thread only. A
// second call before the prompt replaces the text and keeps the one hook; null arms an empty
// answer.
void AnswerNextPrompt(const char* text) {
  g_armedAnswer = text ? text : "";
  if (!g_answerHook) g_answerHook = SetWindowsHookExA(WH_CBT, AnswerHook, nullptr, GetCurrentThreadId());
}

void SetPromptOwner(const WindowBase* owner) { g_promptOwner = owner ? static_cast<HWND>(owner->Handle()) : nullptr; }

// text is both proposal and answer, so a non-null one must have room for kPromptTextSize bytes.
// The result is 1 however the prompt was closed.
int PromptText(char* text, const char* caption, const char* line1, const char* line2) {
  PromptExchange x;
  CopyBounded(x.text, text);
  CopyBounded(x.caption, caption);
  CopyBounded(x.line1, line1);
  CopyBounded(x.line2, line2);
  // Emptied first, so a dialog that cannot be opened yields an empty answer instead of the
  // previous prompt's.
  g_promptResult[0] = 0;
  DialogBoxParamA(static_cast<HINSTANCE>(ModuleHandle()), MAKEINTRESOURCEA(kPromptDialog), g_promptOwner,
                  PromptProcedure, reinterpret_cast<LPARAM>(&x));
  if (text) CopyBounded(text, g_promptResult);
  return 1;
}

bool ChooseOpenFile(const WindowBase* owner, FileSpec& result, const char* filter, const char* defaultExtension,
                    const FileSpec* initialFolder) {
  return RunFileDialog(false, owner, result, filter, defaultExtension, initialFolder);
}

// The dialog itself asks before accepting the name of an existing file.
bool ChooseSaveFile(const WindowBase* owner, FileSpec& file, const char* filter, const char* defaultExtension,
                    const FileSpec* initialFolder) {
  return RunFileDialog(true, owner, file, filter, defaultExtension, initialFolder);
}

}  // namespace vd
