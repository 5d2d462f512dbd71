// The headless menus as tests read and use them: the bar of a window, its popups and items
// with their labels as shown, states and check marks, and a click on an item, which queues
// the command message the platform would send. Native backend only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Menus.h"

namespace vd::headless {

struct MenuItemInfo {
  std::string popup;  // the title of the popup it sits in
  int32_t command = 0;
  std::string label;
  bool separator = false;
  bool checked = false, greyed = false, disabled = false;
};
struct PopupInfo {
  std::string title;
  bool greyed = false;
};

// The bar attached to a window (null: none).
MenuHandle AttachedMenuBar(WindowHandle window);
std::vector<PopupInfo> MenuPopups(WindowHandle window);
// Every item of the window's bar, popup by popup, in order.
std::vector<MenuItemInfo> MenuItems(WindowHandle window);
// Chooses the item shown as `label` in popup `popup`: queues the command message for the
// window and returns true, or returns false when there is no such item or it is greyed,
// disabled or a separator (the platform ignores those clicks).
bool ClickMenuItem(WindowHandle window, const std::string& popup, const std::string& label);
// Menus still held (attached or not), for leak checks.
size_t LiveMenus();

// Called by the window records: a destroyed window takes its bar along.
void DestroyMenusOf(WindowHandle window);
void ResetMenus();

}  // namespace vd::headless
