#include <windows.h>

#include "Common/CrossPlatform/Events.h"

namespace vd {

namespace {
int g_quitCode = 0;
bool g_sawQuit = false;
}

bool WaitMessage(Message& m) {
  MSG native;
  BOOL got = GetMessageA(&native, nullptr, 0, 0);
  g_sawQuit = got == 0;
  if (got <= 0) {
    if (got == 0) g_quitCode = int(native.wParam);
    return false;
  }
  m.window = native.hwnd;
  m.message = native.message;
  m.wParam = native.wParam;
  m.lParam = native.lParam;
  return true;
}

// Windows keeps producing WM_PAINT until the window's invalid area is validated, so merely
// skipping the message would bring it back.
void DiscardPaint(const Message& m) {
  if (m.message == WM_PAINT && m.window) ValidateRect(static_cast<HWND>(m.window), nullptr);
}

bool PeekNextMessage(Message& m) {
  MSG native;
  // Looks before removing, so that a quit stays queued for WaitMessage to see.
  if (!PeekMessageA(&native, nullptr, 0, 0, PM_NOREMOVE) || native.message == WM_QUIT) return false;
  PeekMessageA(&native, nullptr, 0, 0, PM_REMOVE);
  m.window = native.hwnd;
  m.message = native.message;
  m.wParam = native.wParam;
  m.lParam = native.lParam;
  return true;
}

void WaitForMessage(int ms) {
  if (ms < 0) ms = 0;
  // Input already in the queue counts too, not only input that arrived since the last look.
  MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(ms), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void DispatchMessageTo(const Message& m) {
  MSG native = {};
  native.hwnd = static_cast<HWND>(m.window);
  native.message = m.message;
  native.wParam = m.wParam;
  native.lParam = m.lParam;
  native.time = GetMessageTime();
  TranslateMessage(&native);
  DispatchMessageA(&native);
}

void PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  PostMessageA(static_cast<HWND>(window), message, wParam, lParam);
}

void PostQuit(int code) {
  g_quitCode = code;
  PostQuitMessage(code);
}
int QuitCode() { return g_quitCode; }
bool LastWaitSawQuit() { return g_sawQuit; }
void RepostQuit() {
  if (!g_sawQuit) return;
  g_sawQuit = false;
  PostQuitMessage(g_quitCode);
}

bool IsKeyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace vd
