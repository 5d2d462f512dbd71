// The headless menus: bars and popups as plain records, attached to headless windows.
#include <algorithm>
#include <cstring>
#include <memory>

#include "Common/CrossPlatform/native/Headless.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/CrossPlatform/native/HeadlessMenus.h"

namespace vd {

namespace headless {
namespace {
struct Menu;
struct Item {
  int32_t command = 0;
  std::string label;
  uint32_t state = 0;
  Menu* popup = nullptr;  // for an entry of a bar
};
struct Menu {
  bool bar = false;
  std::vector<Item> items;
  WindowHandle window = nullptr;  // the window a bar is attached to
  Menu* owner = nullptr;          // the bar a popup is in
};
// The vector owns the menu records, and a MenuHandle is simply a record's address. Holding each
// record by unique_ptr keeps that address fixed while the vector grows or shrinks.
std::vector<std::unique_ptr<Menu>> g_menus;

// Compares addresses without dereferencing the handle, so null or the address of a freed menu
// gives null instead of touching dead memory.
Menu* FindMenu(MenuHandle handle) {
  if (!handle) return nullptr;
  for (auto& m : g_menus)
    if (m.get() == handle) return m.get();
  return nullptr;
}

// Null is refused up front because a detached bar also stores a null window and would match it.
Menu* BarOf(WindowHandle window) {
  if (!window) return nullptr;
  for (auto& m : g_menus)
    if (m->bar && m->window == window) return m.get();
  return nullptr;
}

// The item with a command anywhere under a menu, as the platform searches: the menu's own
// items first, then each popup's.
Item* FindItem(Menu* menu, int32_t command) {
  if (!menu) return nullptr;
  // Bar entries are passed over here since they carry command 0: a search for 0 must not return a
  // popup's title. Separators share one command, so they are not findable either.
  for (Item& item : menu->items)
    if (!item.popup && item.command == command && command != kMenuSeparator) return &item;
  for (Item& item : menu->items)
    if (item.popup)
      if (Item* found = FindItem(item.popup, command)) return found;
  return nullptr;
}

void Free(Menu* menu) {
  if (!menu) return;
  // Popups go first, while this menu's item list still exists. The nested calls shrink g_menus,
  // but this record stays where it is until the erase below.
  for (Item& item : menu->items) Free(item.popup);
  g_menus.erase(std::remove_if(g_menus.begin(), g_menus.end(), [menu](auto& m) { return m.get() == menu; }),
                g_menus.end());
}

MenuHandle Make(bool bar) {
  g_menus.push_back(std::make_unique<Menu>());
  g_menus.back()->bar = bar;
  return g_menus.back().get();
}
}  // namespace

MenuHandle AttachedMenuBar(WindowHandle window) { return BarOf(window); }

std::vector<PopupInfo> MenuPopups(WindowHandle window) {
  std::vector<PopupInfo> out;
  if (Menu* bar = BarOf(window))
    for (Item& entry : bar->items) out.push_back({entry.label, (entry.state & menu_state::kGreyed) != 0});
  return out;
}

// Flattens the attached bar into one list, in bar order and then item order, each row carrying its
// popup's title. It looks one level below the bar.
std::vector<MenuItemInfo> MenuItems(WindowHandle window) {
  std::vector<MenuItemInfo> out;
  Menu* bar = BarOf(window);
  if (!bar) return out;
  for (Item& entry : bar->items) {
    if (!entry.popup) continue;
    for (Item& item : entry.popup->items) {
      MenuItemInfo info;
      info.popup = entry.label;
      info.command = item.command;
      info.label = item.label;
      info.separator = item.command == kMenuSeparator;
      info.checked = (item.state & menu_state::kChecked) != 0;
      info.greyed = (item.state & menu_state::kGreyed) != 0;
      info.disabled = (item.state & menu_state::kDisabled) != 0;
      out.push_back(info);
    }
  }
  return out;
}

bool ClickMenuItem(WindowHandle window, const std::string& popup, const std::string& label) {
  Menu* bar = BarOf(window);
  if (!bar) return false;
  for (Item& entry : bar->items) {
    // A greyed or differently titled entry is skipped, not treated as failure, so a later popup
    // with the same title can still match.
    if (!entry.popup || entry.label != popup || (entry.state & menu_state::kGreyed)) continue;
    for (Item& item : entry.popup->items) {
      if (item.command == kMenuSeparator || item.label != label) continue;
      // The first item with this label decides: if it is greyed or disabled the click fails, even
      // if a later item has the same label.
      if (item.state & (menu_state::kGreyed | menu_state::kDisabled)) return false;
      // The cast through uint32_t stops sign extension on 64-bit: command -1 is posted as
      // 0xFFFFFFFF, not as all 64 bits set.
      PostWindowMessage(window, 273, uintptr_t(uint32_t(item.command)), 0);
      return true;
    }
  }
  return false;
}

size_t LiveMenus() { return g_menus.size(); }

void DestroyMenusOf(WindowHandle window) { Free(BarOf(window)); }

void ResetMenus() { g_menus.clear(); }
}  // namespace headless

using headless::FindMenu;

MenuHandle NewMenuBar() { return headless::Make(true); }
MenuHandle NewPopupMenu() { return headless::Make(false); }

void DestroyMenuTree(MenuHandle menu) {
  headless::Menu* m = FindMenu(menu);
  // An attached bar is left for DestroyMenusOf. A popup inside a bar is left too, as its entry
  // there would keep pointing at the freed record.
  if (m && !m->window && !m->owner) headless::Free(m);
}

bool AttachMenuBar(const WindowBase& window, MenuHandle bar) {
  headless::Menu* m = FindMenu(bar);
  WindowHandle w = window.Handle();
  headless::WindowInfo info;
  if (!m || !m->bar || !w || !headless::GetWindowInfo(w, info) || info.destroyed) return false;
  // Detaching comes before attaching, so giving a window the bar it already has ends with the bar
  // attached.
  if (headless::Menu* old = headless::BarOf(w)) old->window = nullptr;  // the caller owns the old bar again
  m->window = w;
  return true;
}

void RedrawMenuBar(const WindowBase&) {}

bool AppendPopup(MenuHandle bar, MenuHandle popup, const char* title, uint32_t state) {
  headless::Menu* b = FindMenu(bar);
  headless::Menu* p = FindMenu(popup);
  // A popup has one owner at most; being in two menus would make Free release it twice.
  if (!b || !p || p->bar || p->owner) return false;
  p->owner = b;
  // Of the state bits, only the greyed one is kept for a bar entry.
  b->items.push_back({0, title ? title : "", state & menu_state::kGreyed, p});
  return true;
}

bool AppendMenuItem(MenuHandle popup, int32_t command, const char* label, uint32_t state) {
  headless::Menu* p = FindMenu(popup);
  if (!p) return false;
  if (command == kMenuSeparator) p->items.push_back({kMenuSeparator, "", 0, nullptr});
  else p->items.push_back({command, label ? label : "", state, nullptr});
  return true;
}

bool MenuItemLabel(MenuHandle bar, int32_t command, char* out, int size) {
  if (!out || size <= 0) return false;
  out[0] = 0;
  headless::Item* item = headless::FindItem(FindMenu(bar), command);
  if (!item) return false;
  // Cuts the label to leave room for the terminator: with size 5, "Options" becomes "Opti". The
  // cut counts bytes, not characters.
  size_t n = std::min(item->label.size(), size_t(size - 1));
  std::memcpy(out, item->label.data(), n);
  out[n] = 0;
  return true;
}

bool ChangeMenuItem(MenuHandle bar, int32_t command, const char* label, uint32_t state) {
  headless::Item* item = headless::FindItem(FindMenu(bar), command);
  if (!item) return false;
  item->label = label ? label : "";
  // Replaces the whole state, so a check mark is lost unless the caller passes it again;
  // CheckMenuCommand alters just that bit.
  item->state = state;
  return true;
}

bool CheckMenuCommand(MenuHandle bar, int32_t command, bool on) {
  headless::Item* item = headless::FindItem(FindMenu(bar), command);
  if (!item) return false;
  item->state = on ? (item->state | menu_state::kChecked) : (item->state & ~menu_state::kChecked);
  return true;
}

}  // namespace vd
