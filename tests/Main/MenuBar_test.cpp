/*
 * Checks the editor's menu bar against the headless menus: first the table built when the window
 * opens, then the marks taken from stored settings, then single items changed while the window is
 * open. Most tests open the editor through the fixture and read the items back from its window.
 * The label test calls the shortcut function directly and needs no window. Settings are read while
 * the window opens, so a test that wants its own supplies them before Open.
 */
#include "Vellumdrifter/Main/MenuBar.h"

#include <map>

#include "Common/CrossPlatform/native/HeadlessMenus.h"
#include "Main/EditorFixture.h"

namespace vdtest {
namespace {

using vd::headless::MenuItemInfo;

// (popup, label shown, checked, greyed) of every item in order; separators as "-".
std::vector<std::string> Describe(const std::vector<MenuItemInfo>& items) {
  // Each state adds its own suffix, so comparing whole strings also fails on a mark that should
  // not be there. An undo item with nothing to undo reads "Edit|9004|Undo, tab, Ctrl+Z|grey".
  std::vector<std::string> out;
  for (const auto& i : items) {
    if (i.separator) {
      out.push_back(i.popup + "|-");
      continue;
    }
    out.push_back(i.popup + "|" + std::to_string(i.command) + "|" + i.label + (i.checked ? "|check" : "") +
                  (i.greyed ? "|grey" : "") + (i.disabled ? "|off" : ""));
  }
  return out;
}

using MenuTest = EditorTest;

TEST_F(MenuTest, DefaultSettingsGiveTheWholeTable) {
  Open();
  std::vector<std::string> expected = {
      "File|1010|Load Picture\tCtrl+E",
      "File|-",
      "File|2005|New Show\tCtrl+N",
      "File|2004|Load Show\tCtrl+O",
      "File|2003|Save Show\tCtrl+S",
      "File|-",
      "File|2001|Apply Moves and Close\tCtrl+Q",
      "File|2002|Quit - DON'T Apply changes",
      "Edit|9004|Undo\tCtrl+Z|grey",
      "Edit|9005|Redo\tCtrl+Y|grey",
      "Edit|-",
      "Edit|9001|Cut\tCtrl+X|grey",
      // Greyed as the table adds it, then enabled by the timeline's first repaint: key 0 is at
      // the current time, and the first key can be copied.
      "Edit|9000|Copy\tCtrl+C",
      "Edit|9002|Paste\tCtrl+V|grey",
      "Edit|9003|Delete|grey",
      "Edit|-",
      "Edit|1024|Delete All Keys",
      "Edit|1022|Uniform Speed",
      "Edit|1025|Prep Picture",
      "Options|1001|Auto-Add Keys|check",
      "Options|1000|Show Camera Path",
      "Options|1002|Auto-Rescale Show",
      "Options|-",
      "Options|1003|Slow-in & Slow Out|check",
      "Options|1004|Slow-in",
      "Options|1005|Slow-out",
      "Options|1006|No Slows",
      "Options|-",
      "Options|1007|No Curves",
      "Render|1030|4:3 Aspect Ratio|check",
      "Render|1031|16:9 Aspect Ratio",
      "Render|1032|LetterBox 16:9",
      "Render|-",
      "Render|1033|Draft quality",
      "Render|1035|Add Motion Blur",
      "Render|1034|Multiple Processors",
      "Render|-",
      "Render|1036|Advanced Options",
      "View|1041|Center Pic on Stage",
      "View|1040|Show TV Safe Area",
      "View|-",
      "View|1042|Stage Zoom In",
      "View|1043|Stage Zoom Out",
      "View|-",
      "View|1044|Enlarge Timeline\tCtrl+>",
      "View|1045|Contract Timeline\tCtrl+<",
      "Help|1020|Contents",
      "Help|1026|About",
  };
  // One comparison covers order, popup, command, label and state, so adding or moving a menu item
  // means changing the list at the same place.
  EXPECT_EQ(Describe(vd::headless::MenuItems(Window())), expected);
  auto popups = vd::headless::MenuPopups(Window());
  ASSERT_EQ(popups.size(), 6u);
  EXPECT_EQ(popups[0].title, "File");
  EXPECT_EQ(popups[5].title, "Help");
}

TEST_F(MenuTest, ChecksAndGreysFollowTheSettings) {
  // EaseType 0x12: kind 2 (slow-out) with a curve bit; a stored 2 is passed on as the grey bit.
  UseSettings(
      "AutoAddKey=0\r\nShowCameraPath=1\r\nRescaleShow=3\r\nEaseType=18\r\nAspectMode=5626\r\nDraftRender=2\r\n"
      "BlurFrames=4\r\nMultiProcess=1\r\nCenterPic=1\r\nShowTVSafe=1\r\n");
  Open();
  std::map<int32_t, std::string> state;
  // The letters are joined in a fixed order, check before grey, so an item with both marks reads
  // "cg".
  for (const auto& i : vd::headless::MenuItems(Window()))
    if (!i.separator) state[i.command] = std::string(i.checked ? "c" : "") + (i.greyed ? "g" : "");
  EXPECT_EQ(state[1001], "");
  EXPECT_EQ(state[1000], "c");
  // A stored 3 holds both low bits: 1 gives the check mark and 2 the grey. DraftRender=2 below
  // holds only the second, so its item is grey without a check.
  EXPECT_EQ(state[1002], "cg");
  EXPECT_EQ(state[1003], "");
  EXPECT_EQ(state[1004], "");
  // EaseType 18 is 16 + 2. The 2 picks the third of the four ease items, 1003 + 2 = 1005, and the
  // 16 checks "No Curves" on its own, so two items are checked here.
  EXPECT_EQ(state[1005], "c");
  EXPECT_EQ(state[1006], "");
  EXPECT_EQ(state[1007], "c");
  EXPECT_EQ(state[1030], "");
  EXPECT_EQ(state[1031], "");
  // 5626 differs from the plain 16:9 code 5625 by one, and that alone moves the check from item
  // 1031 to the letter-box item.
  EXPECT_EQ(state[1032], "c");
  EXPECT_EQ(state[1033], "g");
  // The blur setting is a count, so 4 shows as a plain check although its lowest bit is clear.
  EXPECT_EQ(state[1035], "c");
  EXPECT_EQ(state[1034], "c");
  EXPECT_EQ(state[1041], "c");
  EXPECT_EQ(state[1040], "c");
}

// The text before the slash is kept and what follows becomes the shortcut after a tab. In "A/B/C"
// the part from the second slash on is dropped, and a slash at the very end still yields an empty
// "Ctrl+".
TEST(ShortcutLabel, CutAtTheFirstSlash) {
  struct Case {
    const char* label;
    const char* shown;
  } cases[] = {
      {"Load Picture/E", "Load Picture\tCtrl+E"},
      {"Delete", "Delete"},
      {"A/B/C", "A\tCtrl+B"},
      {"Ends/", "Ends\tCtrl+"},
      {"", ""},
  };
  for (const Case& c : cases) {
    char out[vd::MenuBar::kLabelSize];
    vd::ShortcutLabel(c.label, out);
    EXPECT_STREQ(out, c.shown) << c.label;
  }
  std::string longLabel(400, 'x');
  char out[vd::MenuBar::kLabelSize];
  vd::ShortcutLabel(longLabel.c_str(), out);
  // 400 characters are cut to 255 and the zero still ends the text; without it, building the
  // string from the buffer would read past its end.
  EXPECT_EQ(std::string(out), std::string(255, 'x'));
}

TEST_F(MenuTest, StateChangeKeepsTheShownLabelAndCheckTouchesOnlyTheMark) {
  Open();
  vd::MenuBar& bar = vd::EditorMenuBar();
  // State 4 disables the item without greying it, and the label must come through with its tab and
  // shortcut, not in the slash form ShortcutLabel takes.
  bar.SetItemState(9001, 4);
  // Command 1000 opens unchecked and 1001 checked under the default settings, so both calls have
  // to change something to pass.
  bar.SetItemCheck(1000, true);
  bar.SetItemCheck(1001, false);
  for (const auto& i : vd::headless::MenuItems(Window())) {
    if (i.command == 9001) {
      EXPECT_EQ(i.label, "Cut\tCtrl+X");
      EXPECT_TRUE(i.disabled);
      EXPECT_FALSE(i.greyed);
    }
    if (i.command == 1000) EXPECT_TRUE(i.checked);
    if (i.command == 1001) EXPECT_FALSE(i.checked);
  }
  // A disabled or greyed item cannot be chosen; an enabled one sends its command.
  EXPECT_FALSE(vd::headless::ClickMenuItem(Window(), "Edit", "Cut\tCtrl+X"));
  EXPECT_FALSE(vd::headless::ClickMenuItem(Window(), "Edit", "Undo\tCtrl+Z"));
  EXPECT_TRUE(vd::headless::ClickMenuItem(Window(), "File", "Quit - DON'T Apply changes"));
  EXPECT_EQ(Pump(), 1);
}

// Selection -1 means no key. Key 0 can be copied but neither cut nor deleted, paste needs a filled
// clipboard, and undo and redo each need a count above zero. The third case, key 2 with a filled
// clipboard and three redos, leaves only undo grey.
TEST_F(MenuTest, RefreshEditMenuFollowsSelectionClipboardAndHistory) {
  Open();
  struct Case {
    int32_t selected;
    bool clipboard;
    int undo, redo;
    // Greyed: cut, copy, paste, delete, undo, redo.
    bool grey[6];
  } cases[] = {
      {-1, false, 0, 0, {true, true, true, true, true, true}},
      {0, false, 1, 0, {true, false, true, true, false, true}},
      {2, true, 0, 3, {false, false, false, false, true, false}},
      {1, false, 2, 2, {false, false, true, false, false, false}},
  };
  // The commands, the labels and each case's grey flags share one index, so the three must keep
  // the same order: cut, copy, paste, delete, undo, redo.
  const int32_t commands[6] = {9001, 9000, 9002, 9003, 9004, 9005};
  const char* const labels[6] = {"Cut\tCtrl+X", "Copy\tCtrl+C", "Paste\tCtrl+V", "Delete", "Undo\tCtrl+Z", "Redo\tCtrl+Y"};
  for (const Case& c : cases) {
    show->selectedKey = c.selected;
    // The clipboard has no flag of its own: a special time in its key marks it empty, and 12 is
    // simply a time that is not that mark.
    show->clipboardKey.time = c.clipboard ? 12 : vd::kEmptyClipboardTime;
    show->undoCount = c.undo;
    show->redoCount = c.redo;
    // The fields above are written directly, so the menu follows them only once this refresh has
    // run.
    editor->RefreshEditMenu();
    std::map<int32_t, MenuItemInfo> items;
    for (const auto& i : vd::headless::MenuItems(Window())) items[i.command] = i;
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(items[commands[k]].greyed, c.grey[k]) << "selected " << c.selected << " command " << commands[k];
      EXPECT_EQ(items[commands[k]].label, labels[k]);
    }
  }
}

}  // namespace
}  // namespace vdtest
