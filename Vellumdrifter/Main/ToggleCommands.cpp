/*
 * Carries out the menu items that switch an option, choose one of a group, or zoom the stage and
 * timeline. A plain toggle is a row of a table: the row's function flips the value, and one shared
 * routine passes the result to the check mark and the setting before running the row's repaint.
 * The ease and aspect choices change the show itself, move the check mark within their group and
 * store the choice. Values owned by a pane are reached through WindowSlot, which can yield null,
 * so each use tests for that first.
 */
#include "Vellumdrifter/Main/ToggleCommands.h"

#include "Common/CrossPlatform/SettingsStore.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/EditorWindow.h"
#include "Vellumdrifter/Main/MenuBar.h"
#include "Vellumdrifter/Main/MenuCommands.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

namespace {

using namespace menu_command;

// The pane values live in their panes; with a pane missing the setting alone carries them.
bool InvertSetting(const char* setting) { return Settings().GetInt(setting, 0) == 0; }

// Paint also refreshes the status panel and the viewer, so a stage follow-up needs no viewer call
// of its own.
void RepaintStage(EditorWindow&) {
  if (StagePane* stage = WindowSlot<StagePane>::Live()) stage->Paint();
}
void RedrawViewerInFull(EditorWindow&) {
  if (ViewerPane* viewer = WindowSlot<ViewerPane>::Live()) viewer->Redraw(true);
}
void RepaintMainWindow(EditorWindow& editor) { editor.Paint(); }

const ToggleItem kToggles[] = {
    {kAutoAddKeys, "AutoAddKey", [](EditorWindow& e) { return e.show.autoAddKey = !e.show.autoAddKey; }, nullptr},
    {kAutoRescale, "RescaleShow", [](EditorWindow& e) { return e.show.rescaleShow = !e.show.rescaleShow; },
     nullptr},
    {kShowCameraPath, "ShowCameraPath",
     [](EditorWindow&) {
       // With a live stage the assignment itself yields the new value. Without one, the opposite
       // of the stored setting is returned (a missing setting reads as 0, so it turns on),
       // RunToggle stores it, and the next stage reads it when constructed.
       StagePane* stage = WindowSlot<StagePane>::Live();
       return stage ? (stage->showPath = !stage->showPath) : InvertSetting("ShowCameraPath");
     },
     RepaintStage},
    {kCenterPicture, "CenterPic",
     [](EditorWindow&) {
       StagePane* stage = WindowSlot<StagePane>::Live();
       return stage ? (stage->centrePicture = !stage->centrePicture) : InvertSetting("CenterPic");
     },
     RepaintStage},
    {kShowTvSafe, "ShowTVSafe",
     [](EditorWindow&) {
       ViewerPane* viewer = WindowSlot<ViewerPane>::Live();
       return viewer ? (viewer->showTvSafe = !viewer->showTvSafe) : InvertSetting("ShowTVSafe");
     },
     RedrawViewerInFull},
    {kDraftQuality, "DraftRender", [](EditorWindow& e) { return e.show.draftRender = !e.show.draftRender; },
     RepaintMainWindow},
    {kMotionBlur, "BlurFrames",
     [](EditorWindow& e) {
       // blurFrames is a number, not a flag: 5 becomes 0 and then 1, so an earlier count is not
       // kept.
       e.show.blurFrames = e.show.blurFrames != 0 ? 0 : 1;
       return e.show.blurFrames != 0;
     },
     RepaintMainWindow},
    {kMultipleProcessors, "MultiProcess", [](EditorWindow&) { return multiProcess = !multiProcess; }, nullptr},
};

// easeType packs the kind into the low four bits and the no-curves flag into the next: kind 1 with
// straight paths is 1 | 16 = 17, and 17 & 15 gives back 1.
constexpr int32_t kEaseKindBits = 15;
constexpr int32_t kNoCurvesBit = 16;

struct AspectItem {
  int32_t command;
  float aspect;
  int32_t mode;
};
// The last two rows share the ratio 9 / 16 = 0.5625, so only the mode tells them apart. The
// qualifiers separate menu commands from like-named modes.
const AspectItem kAspects[] = {
    {menu_command::kAspect4x3, 0.75f, vd::kAspect4x3},
    {menu_command::kAspect16x9, 0.5625f, vd::kAspect16x9},
    {menu_command::kLetterBox, 0.5625f, vd::kAspectLetterbox},
};

}  // namespace

const ToggleItem* FindToggle(int32_t command) {
  for (const ToggleItem& item : kToggles) {
    if (item.command == command) return &item;
  }
  return nullptr;
}

// The inversion comes first because its result feeds the check mark and the setting; the follow-up
// comes last so that it paints the new value. A command outside the table changes nothing.
void RunToggle(EditorWindow& editor, int32_t command) {
  const ToggleItem* item = FindToggle(command);
  if (!item) return;
  bool on = item->invert(editor);
  EditorMenuBar().SetItemCheck(command, on);
  Settings().SetInt(item->setting, on ? 1 : 0);
  if (item->followUp) item->followUp(editor);
}

// The kind is the command's distance from kSlowInOut, so the items up to kNoSlows must keep
// consecutive numbers, and at most 16 kinds fit below the no-curves bit.
void ChooseEase(EditorWindow& editor, int32_t command) {
  if (command < kSlowInOut || command > kNoSlows) return;
  Show& show = editor.show;
  show.easeType = (command - kSlowInOut) | (show.easeType & kNoCurvesBit);
  show.ClearKeyEases();
  for (int32_t item = kSlowInOut; item <= kNoSlows; ++item) EditorMenuBar().SetItemCheck(item, false);
  EditorMenuBar().SetItemCheck((show.easeType & kEaseKindBits) + kSlowInOut, true);
  Settings().SetInt("EaseType", show.easeType);
  show.modified = true;
}

void ToggleNoCurves(EditorWindow& editor) {
  Show& show = editor.show;
  show.easeType ^= kNoCurvesBit;
  EditorMenuBar().SetItemCheck(kNoCurves, (show.easeType & kNoCurvesBit) != 0);
  show.ClearKeyEases();
  Settings().SetInt("EaseType", show.easeType);
  // The painted camera path is evaluated with easeType, so it has to be drawn again.
  RepaintStage(editor);
  show.modified = true;
}

void ChooseAspect(EditorWindow& editor, int32_t command) {
  const AspectItem* chosen = nullptr;
  for (const AspectItem& item : kAspects) {
    if (item.command == command) chosen = &item;
  }
  if (!chosen) return;
  // Comparing addresses leaves exactly one item of the group checked.
  for (const AspectItem& item : kAspects) EditorMenuBar().SetItemCheck(item.command, &item == chosen);
  editor.show.aspect = chosen->aspect;
  editor.show.aspectMode = chosen->mode;
  Settings().SetInt("AspectMode", chosen->mode);
  // The viewer re-lays itself out for the new shape when it is told it moved.
  if (ViewerPane* viewer = WindowSlot<ViewerPane>::Live()) viewer->HandleMessage(msg::kMove, 0, 0);
  // The camera frame's height on the stage follows show.aspect.
  RepaintStage(editor);
}

void ZoomStage(EditorWindow& editor, bool in) {
  StagePane* stage = WindowSlot<StagePane>::Live();
  if (!stage) return;
  stage->scale = in ? StageZoomIn(stage->scale) : StageZoomOut(stage->scale);
  // Kept as a whole percentage, 0.5 as 50, which the stage's constructor turns back into a scale.
  Settings().SetInt("StageScale", int32_t(stage->scale * 100.0f));
  stage->Paint();
}

void ScaleTimeline(EditorWindow& editor, bool enlarge) {
  TimelinePane* timeline = WindowSlot<TimelinePane>::Live();
  if (!timeline) return;
  int32_t f = (timeScale + 50) / 100;  // the whole frame rate: 30 at 29.97
  int32_t v = timeline->framesPer60;
  timeline->framesPer60 = enlarge ? EnlargedScale(v, f) : ContractedScale(v, f);
  timeline->SetLength(editor.show.duration);
  timeline->KeepTimeVisible();
}

}  // namespace vd
