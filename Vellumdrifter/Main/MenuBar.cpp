/*
 * Builds the editor's menus from one table and keeps the handles of the bar and of the popup being
 * filled. AttachMenuBar comes first, then AddEditorMenus walks the table, opening a popup at each
 * titled row and adding the rows to it in order. The settings are read once during that walk, so
 * later changes reach the menu through SetItemState or SetItemCheck. Who frees the bar depends on
 * whether attaching it succeeded.
 */
#include "Vellumdrifter/Main/MenuBar.h"

#include <cstdio>
#include <cstring>

#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/AspectModes.h"

namespace vd {

namespace {

MenuBar g_menuBar;

// Where a setting's stored value is the item's state: bit 0 check, bit 1 grey.
uint32_t StateBits(int32_t value) { return uint32_t(value) & 3u; }
uint32_t Check(bool on) { return on ? 1u : 0u; }
// EaseType packs two choices: the low four bits pick one of the slow rows, the next four turn
// curves off. A value of 0x12 therefore checks both "Slow-out" and "No Curves".
int32_t EaseKind(const SettingsStore& s) { return s.GetInt("EaseType", 0) & 0x0F; }

using StateOf = uint32_t (*)(const SettingsStore&);

struct MenuRow {
  const char* menu;  // non-null: a new popup starts with this row
  int32_t command;
  const char* label;
  StateOf state;
};

// Bit 1 of the item flags, the same bit that StateBits lets through for grey.
constexpr uint32_t kGrey = 2;
uint32_t Greyed(const SettingsStore&) { return kGrey; }

// Row order is menu order, and the first row has to carry a title, since items go into the popup
// opened last. A row without a state function starts unchecked and enabled. The command numbers
// are those of MenuCommands.h.
const MenuRow kMenuTable[] = {
    {"File", 1010, "Load Picture/E", nullptr},
    {nullptr, kMenuSeparator, "", nullptr},
    {nullptr, 2005, "New Show/N", nullptr},
    {nullptr, 2004, "Load Show/O", nullptr},
    {nullptr, 2003, "Save Show/S", nullptr},
    {nullptr, kMenuSeparator, "", nullptr},
    {nullptr, 2001, "Apply Moves and Close/Q", nullptr},
    {nullptr, 2002, "Quit - DON'T Apply changes", nullptr},

    {"Edit", 9004, "Undo/Z", Greyed},
    {nullptr, 9005, "Redo/Y", Greyed},
    {nullptr, kMenuSeparator, "", nullptr},
    {nullptr, 9001, "Cut/X", Greyed},
    {nullptr, 9000, "Copy/C", Greyed},
    {nullptr, 9002, "Paste/V", Greyed},
    {nullptr, 9003, "Delete", Greyed},
    {nullptr, kMenuSeparator, "", nullptr},
    {nullptr, 1024, "Delete All Keys", nullptr},
    {nullptr, 1022, "Uniform Speed", nullptr},
    {nullptr, 1025, "Prep Picture", nullptr},

    {"Options", 1001, "Auto-Add Keys", [](const SettingsStore& s) { return StateBits(s.GetInt("AutoAddKey", 1)); }},
    {nullptr, 1000, "Show Camera Path", [](const SettingsStore& s) { return StateBits(s.GetInt("ShowCameraPath", 0)); }},
    {nullptr, 1002, "Auto-Rescale Show", [](const SettingsStore& s) { return StateBits(s.GetInt("RescaleShow", 0)); }},
    {nullptr, kMenuSeparator, "", nullptr},
    {nullptr, 1003, "Slow-in & Slow Out", [](const SettingsStore& s) { return Check(EaseKind(s) == 0); }},
    {nullptr, 1004, "Slow-in", [](const SettingsStore& s) { return Check(EaseKind(s) == 1); }},
    {nullptr, 1005, "Slow-out", [](const SettingsStore& s) { return Check(EaseKind(s) == 2); }},
    {nullptr, 1006, "No Slows", [](const SettingsStore& s) { return Check(EaseKind(s) == 3); }},
    {nullptr, kMenuSeparator, "", nullptr},
    {nullptr, 1007, "No Curves", [](const SettingsStore& s) { return Check((s.GetInt("EaseType", 0) & 0xF0) != 0); }},

    {"Render", 1030, "4:3 Aspect Ratio", [](const SettingsStore& s) { return Check(s.GetInt("AspectMode", kAspect4x3) == kAspect4x3); }},
    {nullptr, 1031, "16:9 Aspect Ratio", [](const SettingsStore& s) { return Check(s.GetInt("AspectMode", kAspect4x3) == kAspect16x9); }},
    {nullptr, 1032, "LetterBox 16:9", [](const SettingsStore& s) { return Check(s.GetInt("AspectMode", kAspect4x3) == kAspectLetterbox); }},
    {nullptr, kMenuSeparator, "", nullptr},
    {nullptr, 1033, "Draft quality", [](const SettingsStore& s) { return StateBits(s.GetInt("DraftRender", 0)); }},
    {nullptr, 1035, "Add Motion Blur", [](const SettingsStore& s) { return Check(s.GetInt("BlurFrames", 0) != 0); }},
    {nullptr, 1034, "Multiple Processors", [](const SettingsStore& s) { return StateBits(s.GetInt("MultiProcess", 0)); }},
    {nullptr, kMenuSeparator, "", nullptr},
    {nullptr, 1036, "Advanced Options", nullptr},

    {"View", 1041, "Center Pic on Stage", [](const SettingsStore& s) { return StateBits(s.GetInt("CenterPic", 0)); }},
    {nullptr, 1040, "Show TV Safe Area", [](const SettingsStore& s) { return StateBits(s.GetInt("ShowTVSafe", 0)); }},
    {nullptr, kMenuSeparator, "", nullptr},
    {nullptr, 1042, "Stage Zoom In", nullptr},
    {nullptr, 1043, "Stage Zoom Out", nullptr},
    {nullptr, kMenuSeparator, "", nullptr},
    {nullptr, 1044, "Enlarge Timeline/>", nullptr},
    {nullptr, 1045, "Contract Timeline/<", nullptr},

    {"Help", 1020, "Contents", nullptr},
    {nullptr, 1026, "About", nullptr},
};

uint32_t ItemStateBits(uint32_t flags) {
  uint32_t state = 0;
  if (flags & 1) state |= menu_state::kChecked;
  if (flags & 2) state |= menu_state::kGreyed;
  if (flags & 4) state |= menu_state::kDisabled;
  return state;
}

}  // namespace

MenuBar& EditorMenuBar() { return g_menuBar; }

// "Undo/Z" becomes "Undo", a tab and "Ctrl+Z"; a label without a slash is copied as it is, and a
// null label gives an empty text.
void ShortcutLabel(const char* label, char out[MenuBar::kLabelSize]) {
  std::snprintf(out, MenuBar::kLabelSize, "%s", label ? label : "");
  char* slash = std::strchr(out, '/');
  if (!slash) return;
  // Read before the print below, which starts writing on the slash and so overwrites this
  // character.
  char key = slash[1];
  size_t at = size_t(slash - out);
  // A "/" at the end leaves nothing after "Ctrl+".
  std::snprintf(slash, MenuBar::kLabelSize - at, "\tCtrl+%c", key);
}

void MenuBar::AttachMenuBar(WindowBase& window) {
  // Lets go of an earlier bar first; its handle would be lost once the new one is stored.
  Release();
  bar = NewMenuBar();
  popup = nullptr;
  // The result decides ownership: Release destroys the bar only when this is false.
  attached_ = vd::AttachMenuBar(window, bar);
}

void MenuBar::AddPopup(const char* title, uint32_t flags) {
  MenuHandle p = NewPopupMenu();
  if (!AppendPopup(bar, p, title, (flags & 4) ? menu_state::kGreyed : 0)) {
    DestroyMenuTree(p);
    // A popup that could not be appended leaves no current popup, so the items that follow do not
    // land in the menu before it.
    p = nullptr;
  }
  popup = p;
}

void MenuBar::AddItem(int32_t command, const char* label, uint32_t flags) {
  char shown[kLabelSize];
  ShortcutLabel(label, shown);
  // Only check and grey pass here; the disabled bit is dropped, unlike in SetItemState.
  AppendMenuItem(popup, command, shown, ItemStateBits(flags & 3));
}

void MenuBar::SetItemState(int32_t command, uint32_t flags) {
  char label[kReadBackSize];
  // The change below needs a label along with the state, so the present one is read back first. It
  // already holds the tab and shortcut and must not go through ShortcutLabel again. A command that
  // is not found changes nothing.
  if (!MenuItemLabel(bar, command, label, int(sizeof label))) return;
  ChangeMenuItem(bar, command, label, ItemStateBits(flags & 7));
}

void MenuBar::SetItemCheck(int32_t command, bool on) { CheckMenuCommand(bar, command, on); }

void MenuBar::Release() {
  // An attached bar belongs to its window from then on and goes when the window goes.
  if (bar && !attached_) DestroyMenuTree(bar);
  // Clearing the handles makes a second Release harmless and lets AttachMenuBar start afresh.
  bar = nullptr;
  popup = nullptr;
  attached_ = false;
}

void AddEditorMenus(MenuBar& menus, const SettingsStore& settings) {
  for (const MenuRow& row : kMenuTable) {
    if (row.menu) menus.AddPopup(row.menu, 0);
    menus.AddItem(row.command, row.label, row.state ? row.state(settings) : 0);
  }
}

}  // namespace vd
