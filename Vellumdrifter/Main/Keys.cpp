#include "Vellumdrifter/Main/Keys.h"

#include "Common/CrossPlatform/Events.h"
#include "Vellumdrifter/Main/CommandTable.h"
#include "Vellumdrifter/Main/MenuCommands.h"

namespace vd {

namespace {

constexpr int kShiftKey = 16;

// Control characters (and the virtual keys with the same numbers) that stand for a Ctrl
// shortcut, and the keys on the comma, full stop and tilde keys.
struct Translation {
  int code;
  char shortcut;
};
constexpr Translation kTranslations[] = {
    {1, 'a'},  {3, 'c'},  {5, 'e'},  {11, 'k'}, {14, 'n'}, {15, 'o'}, {17, 'q'},  {19, 's'},
    {20, 't'}, {22, 'v'}, {24, 'x'}, {25, 'y'}, {26, 'z'}, {188, '>'}, {190, '<'}, {192, '~'},
};

enum Accepts { kBoth, kKeyDownOnly, kCharOnly };

struct Shortcut {
  char key;
  Accepts accepts;
  int32_t command;
};
constexpr Shortcut kShortcuts[] = {
    {'z', kBoth, menu_command::kUndo},
    {'y', kBoth, menu_command::kRedo},
    {'x', kBoth, menu_command::kCut},
    {'v', kBoth, menu_command::kPaste},
    {'c', kBoth, menu_command::kCopy},
    {'e', kBoth, menu_command::kLoadPicture},
    {'n', kBoth, menu_command::kNewShow},
    {'o', kBoth, menu_command::kLoadShow},
    {'s', kBoth, action::kQuickSave},
    {'q', kCharOnly, menu_command::kApplyAndClose},
    {'t', kCharOnly, menu_command::kMakeStill},
    {'>', kBoth, menu_command::kEnlargeTimeline},  // the comma key
    {'<', kBoth, menu_command::kContractTimeline},  // the full-stop key
    // "a", "k" and "~" do nothing.
};

// Tested in this order; the first row whose codes hold the code and whose message kind fits
// wins (a character 112, "p", passes the help row and starts playback).
struct PlainKey {
  int codes[3];
  Accepts accepts;
  int32_t command;
};
constexpr PlainKey kPlainKeys[] = {
    {{112, -1, -1}, kKeyDownOnly, menu_command::kHelpContents},  // F1
    {{46, 8, -1}, kBoth, menu_command::kDelete},                  // Delete, Backspace, "."
    {{80, 112, 32}, kBoth, action::kPlayForward},            // P, "p", space
    {{82, 114, -1}, kBoth, action::kPlayBackward},           // R, F3, "r"
    {{48, -1, -1}, kBoth, action::kPlayFromStart},           // 0
    {{106, 74, -1}, kBoth, action::kPlayBackward},           // pad *, J, "j"
    {{107, 75, -1}, kBoth, action::kStopPlaying},            // pad +, K, "k"
    {{108, 76, -1}, kBoth, action::kPlayForward},            // pad separator, L, "l"
    {{43, -1, -1}, kBoth, action::kStepForward},             // "+"
    {{45, -1, -1}, kBoth, action::kStepBack},                // Insert, "-"
    {{36, -1, -1}, kBoth, action::kSeekStart},               // Home, "$"
    {{35, -1, -1}, kBoth, action::kSeekEnd},                 // End, "#"
    {{13, -1, -1}, kKeyDownOnly, action::kSetKey},           // Enter
    {{100, -1, -1}, kBoth, action::kTimingTest},             // pad 4, "d"
    {{123, -1, -1}, kBoth, action::kPicturePath},            // F12, "{"
    {{9, -1, -1}, kCharOnly, action::kNextKey},              // Tab
};

bool Fits(Accepts accepts, bool keyDown) {
  return accepts == kBoth || (accepts == kKeyDownOnly) == keyDown;
}

}  // namespace

int32_t KeyCommand(uint32_t message, int code) {
  bool keyDown = message == msg::kKeyDown;
  if (!keyDown && message != msg::kChar) return 0;
  if (code == kShiftKey) return 0;
  for (const Translation& t : kTranslations) {
    if (t.code != code) continue;
    for (const Shortcut& s : kShortcuts)
      if (s.key == t.shortcut) return Fits(s.accepts, keyDown) ? s.command : 0;
    return 0;
  }
  for (const PlainKey& k : kPlainKeys) {
    if (!Fits(k.accepts, keyDown)) continue;
    for (int c : k.codes)
      if (c == code) return k.command;
  }
  return 0;
}

}  // namespace vd
