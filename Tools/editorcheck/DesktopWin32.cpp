// Real Win32 windows: a hook on the thread sees each message box and file dialog as it is
// activated, reads its caption and text, and answers it as the next expected one says by
// pressing its button (a file dialog gets the file typed into its name field first). One
// that nobody expected is cancelled, so a scenario never hangs on it.
#include <windows.h>

#include <deque>

#include "Tools/editorcheck/Desktop.h"

namespace vdscenario {

namespace {
constexpr int kBoxTextId = 0xFFFF;                     // a message box's text
constexpr int kFileNameEdit = 0x480, kFileNameCombo = 0x47C;  // a file dialog's name field

HHOOK g_hook = nullptr;
// One queue for boxes and file dialogs alike, so they must come up in exactly the order they were
// expected.
std::deque<Expected> g_expected;
std::vector<std::string> g_problems, g_shown;

// A null window or a failed read gives an empty string. Text beyond 1023 characters is cut, so
// words to be matched have to come before that.
std::string TextOf(HWND window) {
  char text[1024];
  int n = window ? GetWindowTextA(window, text, int(sizeof text)) : 0;
  return std::string(text, size_t(n > 0 ? n : 0));
}

// Posted, not sent: this runs inside the activation hook, and the dialog should handle the click
// from its own message loop once activation is over. The message has the form of a real button
// notification, with the control's handle in lParam.
void Press(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id))); }

int ButtonOf(Reply r) {
  switch (r) {
    case Reply::kYes: return IDYES;
    case Reply::kNo: return IDNO;
    case Reply::kCancel: return IDCANCEL;
    default: return IDOK;
  }
}

// Runs for every window activated on the thread, so it first filters out what is neither a message
// box nor a file dialog. After that each call uses up the front expectation, whether it matches or
// not.
void Answer(HWND dialog) {
  char cls[32] = {};
  GetClassNameA(dialog, cls, int(sizeof cls));
  // "#32770" is the window class of standard Win32 dialogs, message boxes included.
  if (std::string(cls) != "#32770") return;
  const std::string caption = TextOf(dialog);
  HWND boxText = GetDlgItem(dialog, kBoxTextId);
  const bool fileDialog = GetDlgItem(dialog, kFileNameEdit) || GetDlgItem(dialog, kFileNameCombo);
  if (!boxText && !fileDialog) return;  // another dialog (the text prompt answers itself)
  const std::string text = boxText ? TextOf(boxText) : caption;
  if (boxText) g_shown.push_back(text);
  if (g_expected.empty()) {
    g_problems.push_back((boxText ? "a box nobody expected: \"" : "a file dialog nobody expected: ") + text + "\"");
    Press(dialog, IDCANCEL);
    return;
  }
  // Copied before the pop, which destroys the queue's own element.
  Expected e = g_expected.front();
  g_expected.pop_front();
  if (boxText) {
    if (e.kind != Expected::kBox || (text.find(e.words) == std::string::npos && caption.find(e.words) == std::string::npos)) {
      g_problems.push_back("expected something else than the box \"" + text + "\"");
      Press(dialog, IDCANCEL);
      return;
    }
    Press(dialog, ButtonOf(e.reply));
    return;
  }
  // Open and save dialogs are told apart by the word "Save" in the caption. For an expected save
  // dialog, "Save As" gives true != true and passes, while "Open" gives true != false and is
  // reported.
  if (e.kind == Expected::kBox || (e.kind == Expected::kSaveDialog) != (caption.find("Save") != std::string::npos)) {
    g_problems.push_back("expected something else than the file dialog \"" + caption + "\"");
    Press(dialog, IDCANCEL);
    return;
  }
  if (e.reply != Reply::kOk) {
    Press(dialog, IDCANCEL);
    return;
  }
  // The name field may have either id, depending on the dialog's style. Setting the text of a
  // control that does not exist just fails, so both are tried.
  SetDlgItemTextA(dialog, kFileNameEdit, e.path.c_str());
  SetDlgItemTextA(dialog, kFileNameCombo, e.path.c_str());
  Press(dialog, IDOK);
}

// Runs before the window becomes active. The next hook's result is passed on because a nonzero
// return would stop the activation.
LRESULT CALLBACK Activated(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) Answer(reinterpret_cast<HWND>(wParam));
  return CallNextHookEx(g_hook, code, wParam, lParam);
}
}  // namespace

// The hook covers only the calling thread, so call this on the thread that opens the windows. A
// second call without StopDesktop clears the lists but keeps the one hook.
void StartDesktop() {
  g_expected.clear();
  g_problems.clear();
  g_shown.clear();
  if (!g_hook) g_hook = SetWindowsHookExA(WH_CBT, Activated, nullptr, GetCurrentThreadId());
}

void StopDesktop() {
  if (g_hook) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
}

void ExpectNext(const Expected& e) { g_expected.push_back(e); }

// Mismatches were recorded by the hook as they happened; whatever is still queued never came up.
// Call it only once the windows have settled, or a box still on its way is reported as missing.
std::vector<std::string> SettleExpectations() {
  std::vector<std::string> problems;
  problems.swap(g_problems);
  for (const Expected& e : g_expected)
    problems.push_back(e.kind == Expected::kBox ? "no box saying \"" + e.words + "\" came up"
                                                : std::string("an expected file dialog did not come up"));
  g_expected.clear();
  return problems;
}

const std::vector<std::string>& BoxesShown() { return g_shown; }

// Labels must match exactly, including the tab and shortcut text. True means the command was
// posted; it runs only when the window's messages are next dispatched.
bool ChooseMenuItem(vd::WindowHandle window, const std::string& popup, const std::string& label) {
  HWND w = static_cast<HWND>(window);
  HMENU bar = GetMenu(w);
  // A window without a menu bar gives a count of 0, which skips the loop and returns false.
  for (int i = 0, n = bar ? GetMenuItemCount(bar) : 0; i < n; ++i) {
    char title[128] = {};
    GetMenuStringA(bar, UINT(i), title, int(sizeof title), MF_BYPOSITION);
    HMENU items = GetSubMenu(bar, i);
    if (popup != title || !items) continue;
    for (int k = 0, m = GetMenuItemCount(items); k < m; ++k) {
      char shown[256] = {};
      GetMenuStringA(items, UINT(k), shown, int(sizeof shown), MF_BYPOSITION);
      if (label != shown) continue;
      // Reads the state the menu has now. The popup is never opened, so the window gets no message
      // that would let it update its items first.
      UINT state = GetMenuState(items, UINT(k), MF_BYPOSITION);
      if (state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) return false;
      PostMessageA(w, WM_COMMAND, MAKEWPARAM(GetMenuItemID(items, k), 0), 0);
      return true;
    }
  }
  return false;
}

// lParam holds a repeat count of 1 and the scan code from bit 16; key up also sets bits 30 and 31
// (was down, now released). Enter with scan code 0x1C gives 0x001C0001, then 0xC01C0001.
void PressKey(vd::WindowHandle window, int virtualKey) {
  HWND w = static_cast<HWND>(window);
  UINT scan = MapVirtualKeyA(UINT(virtualKey), 0);
  PostMessageA(w, WM_KEYDOWN, WPARAM(virtualKey), LPARAM(1 | (scan << 16)));
  PostMessageA(w, WM_KEYUP, WPARAM(virtualKey), LPARAM(1 | (scan << 16) | (3u << 30)));
}

// 0xFFFFFFFF means failure and cannot be mistaken for a colour, whose top byte is 0. GetPixel also
// fails for a point outside the visible client area.
uint32_t ScreenPixel(vd::WindowHandle window, int x, int y) {
  HWND w = static_cast<HWND>(window);
  HDC dc = GetDC(w);
  if (!dc) return 0xFFFFFFFF;
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(w, dc);
  return c == CLR_INVALID ? 0xFFFFFFFF : uint32_t(c);
}

}  // namespace vdscenario
