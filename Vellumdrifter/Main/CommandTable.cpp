// The editor's command table: one row per command, filled as the commands land.
#include "Vellumdrifter/Main/CommandTable.h"

#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/EditCommands.h"
#include "Vellumdrifter/Main/EditorWindow.h"
#include "Vellumdrifter/Main/FileCommands.h"
#include "Vellumdrifter/Main/HelpCommands.h"
#include "Vellumdrifter/Main/KeyActions.h"
#include "Vellumdrifter/Main/MenuCommands.h"
#include "Vellumdrifter/Main/OptionsDialogs.h"
#include "Vellumdrifter/Main/ToggleCommands.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

namespace {

// Playback keys: the viewer's Play, when there is a viewer.
void PlayViewer(int32_t direction) {
  // Live is tested because a playback command can run while no viewer exists, and then the command
  // does nothing. The rows below pass 1 for forward, -1 for backward and 0 to stop.
  if (ViewerPane* viewer = WindowSlot<ViewerPane>::Live()) viewer->Play(direction);
}

// Each row pairs a command number with the function that carries it out. The lambdas capture
// nothing: they work on the EditorWindow handed to them or on shared state such as currentTime and
// the live viewer. Functions that already take an EditorWindow stand in their row by name. The
// toggle, ease and aspect rows name their command twice, once as the key and once as the argument,
// and the two must agree: a copied row with only its key changed would still carry out the old
// command. Numbers from action, menu_command and kViewerShapeCommand are looked up together, so
// they must not collide.
const CommandEntry kCommands[] = {
    {action::kPlayForward, [](EditorWindow&) { PlayViewer(1); }},
    {action::kPlayBackward, [](EditorWindow&) { PlayViewer(-1); }},
    {action::kStopPlaying, [](EditorWindow&) { PlayViewer(0); }},
    {action::kPlayFromStart,
     [](EditorWindow&) {
       // The time is set before Play is called, so playback begins with it already at 0. It is
       // written directly rather than through Seek, and it changes even when there is no viewer to
       // play.
       currentTime = 0;
       // The same call as kPlayForward makes; the reset above is the whole difference between the
       // two commands.
       PlayViewer(1);
     }},
    {action::kSeekStart, [](EditorWindow& e) { Seek(e.show, 0, true); }},
    {action::kSeekEnd, [](EditorWindow& e) { Seek(e.show, e.show.duration - 1, true); }},
    {action::kSetKey, [](EditorWindow& e) { SetKeyAtCurrentTime(e.show); }},

    // Edit
    {menu_command::kCopy, [](EditorWindow& e) { CopyKey(e.show); }},
    {menu_command::kCut, [](EditorWindow& e) { CutKey(e.show); }},
    {menu_command::kPaste, [](EditorWindow& e) { PasteKey(e.show); }},
    {menu_command::kDelete, [](EditorWindow& e) { DeleteSelectedKey(e.show); }},
    {menu_command::kUndo, [](EditorWindow& e) { UndoEdit(e.show); }},
    {menu_command::kRedo, [](EditorWindow& e) { RedoEdit(e.show); }},
    {menu_command::kDeleteAllKeys, [](EditorWindow& e) { DeleteAllKeys(e.show); }},
    {menu_command::kUniformSpeed, [](EditorWindow& e) { UniformSpeedCommand(e.show); }},
    {menu_command::kPrepPicture, RenderOptionsDialog},

    // Options, Render, View
    {menu_command::kAutoAddKeys, [](EditorWindow& e) { RunToggle(e, menu_command::kAutoAddKeys); }},
    {menu_command::kShowCameraPath, [](EditorWindow& e) { RunToggle(e, menu_command::kShowCameraPath); }},
    {menu_command::kAutoRescale, [](EditorWindow& e) { RunToggle(e, menu_command::kAutoRescale); }},
    {menu_command::kDraftQuality, [](EditorWindow& e) { RunToggle(e, menu_command::kDraftQuality); }},
    {menu_command::kMotionBlur, [](EditorWindow& e) { RunToggle(e, menu_command::kMotionBlur); }},
    {menu_command::kMultipleProcessors, [](EditorWindow& e) { RunToggle(e, menu_command::kMultipleProcessors); }},
    {menu_command::kCenterPicture, [](EditorWindow& e) { RunToggle(e, menu_command::kCenterPicture); }},
    {menu_command::kShowTvSafe, [](EditorWindow& e) { RunToggle(e, menu_command::kShowTvSafe); }},
    {menu_command::kSlowInOut, [](EditorWindow& e) { ChooseEase(e, menu_command::kSlowInOut); }},
    {menu_command::kSlowIn, [](EditorWindow& e) { ChooseEase(e, menu_command::kSlowIn); }},
    {menu_command::kSlowOut, [](EditorWindow& e) { ChooseEase(e, menu_command::kSlowOut); }},
    {menu_command::kNoSlows, [](EditorWindow& e) { ChooseEase(e, menu_command::kNoSlows); }},
    {menu_command::kNoCurves, ToggleNoCurves},
    {menu_command::kAspect4x3, [](EditorWindow& e) { ChooseAspect(e, menu_command::kAspect4x3); }},
    {menu_command::kAspect16x9, [](EditorWindow& e) { ChooseAspect(e, menu_command::kAspect16x9); }},
    {menu_command::kLetterBox, [](EditorWindow& e) { ChooseAspect(e, menu_command::kLetterBox); }},
    {menu_command::kAdvancedOptions, AdvancedOptionsDialog},
    {kViewerShapeCommand, ViewerShapeDialog},
    {menu_command::kStageZoomIn, [](EditorWindow& e) { ZoomStage(e, true); }},
    {menu_command::kStageZoomOut, [](EditorWindow& e) { ZoomStage(e, false); }},
    {menu_command::kEnlargeTimeline, [](EditorWindow& e) { ScaleTimeline(e, true); }},
    {menu_command::kContractTimeline, [](EditorWindow& e) { ScaleTimeline(e, false); }},

    // Help
    {menu_command::kHelpContents, HelpContents},
    {menu_command::kAbout, About},

    // File
    {menu_command::kLoadPicture, LoadPictureCommand},
    {menu_command::kNewShow, NewShowCommand},
    {menu_command::kLoadShow, LoadShowCommand},
    {menu_command::kSaveShow, SaveShowCommand},
    {action::kQuickSave, QuickSave},
    {menu_command::kMakeStill, MakeStillImage},

    // Keys without a menu item
    {action::kNextKey, [](EditorWindow& e) { GoToNextKey(e.show); }},
    {action::kTimingTest, [](EditorWindow& e) { RenderTimingTest(e.show); }},
    {action::kPicturePath, [](EditorWindow& e) { ShowPicturePath(e.show); }},
    {action::kStepForward, [](EditorWindow& e) { StepOneFrame(e.show, 1); }},
    {action::kStepBack, [](EditorWindow& e) { StepOneFrame(e.show, -1); }},
};

}  // namespace

// Searches the table from the top, so the order of rows matters only if two share a number: the
// first that has a function wins. The result points into the constant table, stays valid while the
// program runs and is not the caller's to free.
const CommandEntry* FindCommand(int32_t command) {
  for (const CommandEntry& entry : kCommands) {
    // A row with an empty function is passed over as if it were absent, so an entry that is
    // returned can be run without testing its function again.
    if (entry.run && entry.command == command) return &entry;
  }
  // Null is the answer for a number without a runnable row, so callers must test the result before
  // they use it.
  return nullptr;
}

}  // namespace vd
