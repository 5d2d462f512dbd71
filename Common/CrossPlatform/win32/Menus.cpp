// Menus over Win32: the state bits become the platform's menu flags.
#include <windows.h>

#include <string>

#include "Common/CrossPlatform/Menus.h"
#include "Common/CrossPlatform/Window.h"

namespace vd {

namespace {
HMENU M(MenuHandle m) { return static_cast<HMENU>(m); }

// A label's "&" is a character of its own ("Slow-in & Slow Out"), not the mark of a key
// letter: the platform shows "&&" as one "&".
std::string PlatformLabel(const char* label) {
  std::string out;
  for (const char* p = label ? label : ""; *p; ++p) {
    if (*p == '&') out += '&';
    out += *p;
  }
  return out;
}

UINT FlagsFor(uint32_t state) {
  UINT flags = MF_STRING;
  if (state & menu_state::kChecked) flags |= MF_CHECKED;
  if (state & menu_state::kGreyed) flags |= MF_GRAYED;
  if (state & menu_state::kDisabled) flags |= MF_DISABLED;
  return flags;
}
}  // namespace

MenuHandle NewMenuBar() { return CreateMenu(); }
MenuHandle NewPopupMenu() { return CreatePopupMenu(); }

void DestroyMenuTree(MenuHandle menu) {
  if (menu) DestroyMenu(M(menu));
}

bool AttachMenuBar(const WindowBase& window, MenuHandle bar) {
  return window.Handle() && bar && SetMenu(static_cast<HWND>(window.Handle()), M(bar));
}

void RedrawMenuBar(const WindowBase& window) {
  if (window.Handle()) DrawMenuBar(static_cast<HWND>(window.Handle()));
}

bool AppendPopup(MenuHandle bar, MenuHandle popup, const char* title, uint32_t state) {
  if (!bar || !popup) return false;
  UINT flags = MF_POPUP | ((state & menu_state::kGreyed) ? MF_GRAYED : 0);
  return AppendMenuA(M(bar), flags, UINT_PTR(popup), title ? title : "");
}

bool AppendMenuItem(MenuHandle popup, int32_t command, const char* label, uint32_t state) {
  if (!popup) return false;
  if (command == kMenuSeparator) return AppendMenuA(M(popup), MF_SEPARATOR, 0, nullptr);
  return AppendMenuA(M(popup), FlagsFor(state), UINT_PTR(uint32_t(command)), PlatformLabel(label).c_str());
}

bool MenuItemLabel(MenuHandle bar, int32_t command, char* out, int size) {
  if (!out || size <= 0) return false;
  out[0] = 0;
  if (!bar) return false;
  int n = GetMenuStringA(M(bar), UINT(command), out, size, MF_BYCOMMAND);
  out[size - 1] = 0;
  // Back to the label as it was given.
  char* to = out;
  for (const char* from = out; *from; ++from, ++to) {
    if (from[0] == '&' && from[1] == '&') ++from;
    *to = *from;
  }
  *to = 0;
  return n > 0 || GetMenuState(M(bar), UINT(command), MF_BYCOMMAND) != UINT(-1);
}

bool ChangeMenuItem(MenuHandle bar, int32_t command, const char* label, uint32_t state) {
  if (!bar) return false;
  return ModifyMenuA(M(bar), UINT(command), MF_BYCOMMAND | FlagsFor(state), UINT_PTR(uint32_t(command)),
                     PlatformLabel(label).c_str());
}

bool CheckMenuCommand(MenuHandle bar, int32_t command, bool on) {
  if (!bar) return false;
  return CheckMenuItem(M(bar), UINT(command), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)) != DWORD(-1);
}

}  // namespace vd
