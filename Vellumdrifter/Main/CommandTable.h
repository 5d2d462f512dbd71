// The editor's commands, by number: the menu commands, and the keyboard actions that have no
// menu item (numbered apart, beyond every menu command). The main window runs every command
// through this one table.
#pragma once

#include <cstdint>

namespace vd {

class EditorWindow;

namespace action {
constexpr int32_t kQuickSave = 3001;      // Ctrl+S, Pause
constexpr int32_t kStepForward = 3002;    // "+"
constexpr int32_t kStepBack = 3003;       // "-", Insert
constexpr int32_t kNextKey = 3004;        // Tab
constexpr int32_t kTimingTest = 3005;     // "d", numeric-pad 4
constexpr int32_t kPicturePath = 3006;    // "{", F12
constexpr int32_t kPlayForward = 3010;    // the viewer's Play(1)
constexpr int32_t kPlayBackward = 3011;   // the viewer's Play(-1)
constexpr int32_t kStopPlaying = 3012;    // the viewer's Play(0)
constexpr int32_t kPlayFromStart = 3013;  // "0": time 0, then play forwards
constexpr int32_t kSeekStart = 3014;      // Home, "$"
constexpr int32_t kSeekEnd = 3015;        // End, "#"
constexpr int32_t kSetKey = 3016;         // Enter
}  // namespace action

using CommandFunction = void (*)(EditorWindow& editor);

struct CommandEntry {
  int32_t command;
  CommandFunction run;
};

// The entry for a command number, or null when the table has none.
const CommandEntry* FindCommand(int32_t command);

}  // namespace vd
