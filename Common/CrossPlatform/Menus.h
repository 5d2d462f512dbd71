// Menu bars and their popups: made, filled, attached to a window, and items changed by their
// command number wherever they sit in the bar. Choosing an enabled item sends its window a
// command message (first word the command number, second 0).
#pragma once

#include <cstdint>

namespace vd {

class WindowBase;
using MenuHandle = void*;

// Item state bits.
namespace menu_state {
constexpr uint32_t kChecked = 1;
constexpr uint32_t kGreyed = 2;
constexpr uint32_t kDisabled = 4;  // not selectable, drawn as usual
}  // namespace menu_state
constexpr int32_t kMenuSeparator = -1;

MenuHandle NewMenuBar();
MenuHandle NewPopupMenu();
// Frees a bar (and its popups) that was never attached; an attached bar goes with its window.
void DestroyMenuTree(MenuHandle menu);
bool AttachMenuBar(const WindowBase& window, MenuHandle bar);
void RedrawMenuBar(const WindowBase& window);
// Appends `popup` to `bar` under a title; kGreyed greys the title.
bool AppendPopup(MenuHandle bar, MenuHandle popup, const char* title, uint32_t state);
// Appends an item (command kMenuSeparator: a separator, label ignored).
bool AppendMenuItem(MenuHandle popup, int32_t command, const char* label, uint32_t state);
// The label of the item with that command under `bar`, cut to size - 1 characters; false
// (and an empty text) when there is none.
bool MenuItemLabel(MenuHandle bar, int32_t command, char* out, int size);
// Replaces an item's label and state bits.
bool ChangeMenuItem(MenuHandle bar, int32_t command, const char* label, uint32_t state);
// Sets or clears only the check mark.
bool CheckMenuCommand(MenuHandle bar, int32_t command, bool on);

}  // namespace vd
