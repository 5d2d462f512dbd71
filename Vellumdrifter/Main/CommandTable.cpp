// The editor's command table: one row per command, filled as the commands land.
#include "Vellumdrifter/Main/CommandTable.h"

#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/EditorWindow.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

namespace {

// Playback keys: the viewer's Play, when there is a viewer.
void PlayViewer(int32_t direction) {
  if (ViewerPane* viewer = WindowSlot<ViewerPane>::Live()) viewer->Play(direction);
}

const CommandEntry kCommands[] = {
    {action::kPlayForward, [](EditorWindow&) { PlayViewer(1); }},
    {action::kPlayBackward, [](EditorWindow&) { PlayViewer(-1); }},
    {action::kStopPlaying, [](EditorWindow&) { PlayViewer(0); }},
    {action::kPlayFromStart,
     [](EditorWindow&) {
       currentTime = 0;
       PlayViewer(1);
     }},
    {action::kSeekStart, [](EditorWindow& e) { Seek(e.show, 0, true); }},
    {action::kSeekEnd, [](EditorWindow& e) { Seek(e.show, e.show.duration - 1, true); }},
    {action::kSetKey, [](EditorWindow& e) { SetKeyAtCurrentTime(e.show); }},
};

}  // namespace

const CommandEntry* FindCommand(int32_t command) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.run && entry.command == command) return &entry;
  }
  return nullptr;
}

}  // namespace vd
