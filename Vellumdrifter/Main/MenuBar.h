// The editor's menu bar: one per loaded plug-in, the bar and the popup that new items go
// into. A label's "/X" ending is shown as a tab and "Ctrl+X".
#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/CrossPlatform/Menus.h"

namespace vd {

class SettingsStore;
class WindowBase;

class MenuBar {
 public:
  static constexpr size_t kLabelSize = 256;      // labels are copied in through this much
  static constexpr size_t kReadBackSize = 64;    // a state change re-reads the label so

  // Makes an empty bar and attaches it to the window.
  void AttachMenuBar(WindowBase& window);
  // Appends a popup (greyed with state bit 2) and makes it the current one.
  void AddPopup(const char* title, uint32_t flags);
  // Appends an item to the current popup: flags bit 0 check mark, bit 1 greyed; command
  // kMenuSeparator adds a separator.
  void AddItem(int32_t command, const char* label, uint32_t flags);
  // Bits 0 check, 1 grey, 2 disabled; the label (shortcut text included) stays.
  void SetItemState(int32_t command, uint32_t flags);
  void SetItemCheck(int32_t command, bool on);
  // Forgets the bar: an attached one goes with its window, one never attached is freed.
  void Release();

  MenuHandle bar = nullptr;
  MenuHandle popup = nullptr;

 private:
  bool attached_ = false;
};

// The one bar of the editor.
MenuBar& EditorMenuBar();

// The label as the menu shows it: cut at the first "/", then a tab, "Ctrl+" and the
// character that followed the "/". At most kLabelSize - 1 characters of it are kept.
void ShortcutLabel(const char* label, char out[MenuBar::kLabelSize]);

// Adds the editor's menus to the bar, check marks and greyed items from the settings.
void AddEditorMenus(MenuBar& bar, const SettingsStore& settings);

}  // namespace vd
