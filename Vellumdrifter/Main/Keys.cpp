#include "Vellumdrifter/Main/Keys.h"

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/KeyCodes.h"
#include "Vellumdrifter/Main/CommandTable.h"
#include "Vellumdrifter/Main/MenuCommands.h"

namespace vd {

namespace {

// The control character that Ctrl and a letter type.
constexpr int Ctrl(char letter) { return letter - 'a' + 1; }

// Control characters (and the virtual keys with the same numbers) that stand for a Ctrl
// shortcut, and the keys on the comma, full stop and tilde keys.
struct Translation {
  int code;
  char shortcut;
};
constexpr Translation kTranslations[] = {
    {Ctrl('a'), 'a'},   {Ctrl('c'), 'c'},     {Ctrl('e'), 'e'},    {Ctrl('k'), 'k'},
    {Ctrl('n'), 'n'},   {Ctrl('o'), 'o'},     {Ctrl('q'), 'q'},    {Ctrl('s'), 's'},
    {Ctrl('t'), 't'},   {Ctrl('v'), 'v'},     {Ctrl('x'), 'x'},    {Ctrl('y'), 'y'},
    {Ctrl('z'), 'z'},   {vk::kComma, '>'},    {vk::kPeriod, '<'},  {vk::kTilde, '~'},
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
    {{vk::kF1, -1, -1}, kKeyDownOnly, menu_command::kHelpContents},      // F1
    {{vk::kDelete, vk::kBackspace, -1}, kBoth, menu_command::kDelete},  // Delete, Backspace, "."
    {{'P', 'p', vk::kSpace}, kBoth, action::kPlayForward},              // P, "p", space
    {{'R', 'r', -1}, kBoth, action::kPlayBackward},                     // R, F3, "r"
    {{'0', -1, -1}, kBoth, action::kPlayFromStart},                     // 0
    {{vk::kMultiply, 'J', -1}, kBoth, action::kPlayBackward},           // pad *, J, "j"
    {{vk::kAdd, 'K', -1}, kBoth, action::kStopPlaying},                 // pad +, K, "k"
    {{vk::kSeparator, 'L', -1}, kBoth, action::kPlayForward},           // pad separator, L, "l"
    {{'+', -1, -1}, kBoth, action::kStepForward},                       // "+"
    {{vk::kInsert, -1, -1}, kBoth, action::kStepBack},                  // Insert, "-"
    {{vk::kHome, -1, -1}, kBoth, action::kSeekStart},                   // Home, "$"
    {{vk::kEnd, -1, -1}, kBoth, action::kSeekEnd},                      // End, "#"
    {{vk::kReturn, -1, -1}, kKeyDownOnly, action::kSetKey},             // Enter
    {{vk::kNumpad0 + 4, -1, -1}, kBoth, action::kTimingTest},           // pad 4, "d"
    {{vk::kF1 + 11, -1, -1}, kBoth, action::kPicturePath},              // F12, "{"
    {{vk::kTab, -1, -1}, kCharOnly, action::kNextKey},                  // Tab
};

bool Fits(Accepts accepts, bool keyDown) {
  return accepts == kBoth || (accepts == kKeyDownOnly) == keyDown;
}

}  // namespace

int32_t KeyCommand(uint32_t message, int code) {
  bool keyDown = message == msg::kKeyDown;
  if (!keyDown && message != msg::kChar) return 0;
  if (code == vk::kShift) return 0;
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
