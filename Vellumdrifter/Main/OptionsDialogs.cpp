/*
 * Runs three option forms, each following the same path: descriptions and values go into text
 * slots, the form edits the texts, and a Take function turns them back into show fields. The
 * viewer is hidden while a form is open and shown again afterwards. The render form repeats on
 * Apply and can restore its starting values, while the other two take their values only on OK. The
 * advanced form can lead on to the shape form by posting a command to the editor.
 */
#include "Vellumdrifter/Main/OptionsDialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/EditorWindow.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

// Entry i describes value slot i, so the order here has to match the render_row numbers; the same
// holds for the two tables below and their row constants.
const char* const kRenderDescriptions[render_row::kCount] = {
    "@CVideo Safe Color", "@CPre-Blur",  "@SBorder Size %",
    "@LBorder/Tint Color", "@SContrast", "@SBrightness",
    "@RColor Mode|Normal / Border", "@RImage Tint", "@CIgnore Alpha Channel"};
const char* const kAdvancedDescriptions[advanced_row::kCount] = {
    "@CFlop Field Order", "@CFlop Top Field", "@CMulti-Proc Offset", "@CSpecial Aspect Ratio",
    "@FAlternative Image Folder", "@CShow Pic Errors", "@CViewer on 2nd Screen"};
const char* const kShapeDescriptions[shape_row::kCount] = {
    "@RViewer Shape|Square", "@RVideo 4:3", "@RVideo 16:9", "@RImage", "@RSpecify", "Specify aspect ratio here"};

namespace {

// The folder field shows at most this much of the path; the chooser takes it whole.
constexpr size_t kFolderShown = 63;
constexpr uint32_t kCommandMessage = 273;

// N is deduced from both arrays, so a description table whose length differs from its slots does
// not compile.
template <int N>
void FillDescriptions(FormSlot (&slots)[N], const char* const (&texts)[N]) {
  std::memset(slots, 0, sizeof slots);
  for (int i = 0; i < N; ++i) std::snprintf(slots[i], kFormSlotSize, "%s", texts[i]);
}

// Every non-empty text counts as on, even "0"; SetOn therefore writes an empty text for off.
bool On(const FormSlot value) { return value[0] != 0; }
void SetOn(FormSlot value, bool on) { std::snprintf(value, kFormSlotSize, "%s", on ? "1" : ""); }
void SetNumber(FormSlot value, long n) { std::snprintf(value, kFormSlotSize, "%ld", n); }

// A typed or slider number as the C library reads it: leading digits, anything else 0.
int32_t NumberIn(const FormSlot value) {
  // Reading into a wider type and clamping keeps huge entries in range: 99999999999 becomes
  // 2147483647 instead of wrapping to an unrelated number.
  long long n = std::strtoll(value, nullptr, 10);
  return int32_t(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

// Null while no such pane is live, so callers test the result on each use.
StagePane* Stage() { return WindowSlot<StagePane>::Live(); }
ViewerPane* Viewer() { return WindowSlot<ViewerPane>::Live(); }

void ShowViewer(bool visible) {
  if (ViewerPane* viewer = Viewer()) viewer->Show(visible ? 1 : 0);
}
void RepaintStage() {
  if (StagePane* stage = Stage()) stage->Paint();
}
// The forms draw over the stage; without one, over the main window.
WindowBase* FormParent(EditorWindow& editor) {
  if (StagePane* stage = Stage()) return stage;
  return &editor;
}

// Loads the first picture again from its own file and at its present start time, so that it is
// prepared with the show's current values. A show without a picture path is left alone.
void PreparePictureAgain(Show& show) {
  if (show.track.file.HasPath()) show.LoadPicture(show.track.file, 0, show.PictureStart(0));
}

// Largest ratio whose shape code (ratio × 10000) still fits the code.
constexpr double kLargestRatio = (double(INT32_MAX) - 0.5) / 10000.0;

}  // namespace

PreparationValues SavePreparation(const Show& show) {
  return {show.videoColors, show.preBlur, show.borderSize, show.matteColor, show.contrastBrightness,
          show.ignoreAlpha};
}

void FillRenderOptions(const Show& show, FormSlot values[render_row::kCount]) {
  using namespace render_row;
  std::memset(values, 0, sizeof(FormSlot) * kCount);
  SetOn(values[kVideoColors], show.videoColors);
  SetOn(values[kPreBlur], show.preBlur != 0);
  SetNumber(values[kBorderSize], show.borderSize);
  SetNumber(values[kMatteColor], show.matteColor);
  // Contrast sits in the low byte and brightness in the next one: 12850 is 50 + 50 × 256, so both
  // rows show 50.
  SetNumber(values[kContrast], show.contrastBrightness & 255);
  SetNumber(values[kBrightness], (show.contrastBrightness >> 8) & 255);
  bool tint = show.borderSize < 0;  // a negative border size tints instead of framing
  SetOn(values[kBorderMode], !tint);
  SetOn(values[kTintMode], tint);
  SetOn(values[kIgnoreAlpha], show.ignoreAlpha);
}

// The values are writable because the form may reopen with them after Apply: the border size text
// is brought into line with the colour mode here, so the next round shows what was really used.
void TakeRenderOptions(Show& show, FormSlot values[render_row::kCount], int result,
                       const PreparationValues& before) {
  using namespace render_row;
  show.videoColors = On(values[kVideoColors]);
  show.preBlur = On(values[kPreBlur]) ? 1 : 0;
  if (On(values[kBorderMode])) {
    // In border mode a minus sign would switch the show to tinting, so such a text becomes 0.
    if (std::strchr(values[kBorderSize], '-')) SetNumber(values[kBorderSize], 0);
  } else {
    SetNumber(values[kBorderSize], -1);
  }
  show.borderSize = NumberIn(values[kBorderSize]);
  show.matteColor = NumberIn(values[kMatteColor]);
  uint32_t contrast = uint32_t(NumberIn(values[kContrast]));
  uint32_t brightness = uint32_t(NumberIn(values[kBrightness]));
  // The fields above have already been overwritten by now, so Cancel has to put back all six
  // values, not just skip the rest.
  if (result == form_result::kCancel) {
    show.videoColors = before.videoColors;
    show.preBlur = before.preBlur;
    show.borderSize = before.borderSize;
    show.matteColor = before.matteColor;
    show.contrastBrightness = before.contrastBrightness;
    show.ignoreAlpha = before.ignoreAlpha;
    return;
  }
  show.ignoreAlpha = On(values[kIgnoreAlpha]);
  // Packs the two again as FillRenderOptions unpacks them: contrast 60 and brightness 40 give 60 +
  // 40 × 256 = 10300.
  show.contrastBrightness = int32_t((contrast & 255) | (brightness << 8));
}

void FillAdvancedOptions(const Show& show, bool dualScreen, FormSlot values[advanced_row::kCount]) {
  using namespace advanced_row;
  // Clearing also leaves the "Special Aspect Ratio" row unticked at each opening; it is a request
  // for another form and has no field in the show.
  std::memset(values, 0, sizeof(FormSlot) * kCount);
  SetOn(values[kFieldSwap], show.fieldSwap);
  SetOn(values[kFlopTopField], show.flopTopField);
  SetOn(values[kMultiProcOffset], multiProcOffset != 0);
  // The slot gets only the start of the path, and the next line ends the text when the path is
  // longer than that.
  std::memcpy(values[kAltFolder], show.altImageFolder.path, kFolderShown);
  values[kAltFolder][kFolderShown] = 0;
  SetOn(values[kShowPicError], show.showPicError);
  SetOn(values[kDualScreen], dualScreen);
  // The folder field's dialog proposes the folder as it stands.
  FolderChooserSpec().SetPath(show.altImageFolder.path);
}

bool TakeAdvancedOptions(Show& show, const FormSlot values[advanced_row::kCount]) {
  using namespace advanced_row;
  show.fieldSwap = On(values[kFieldSwap]);
  show.flopTopField = On(values[kFlopTopField]);
  multiProcOffset = On(values[kMultiProcOffset]) ? 1 : 0;
  show.showPicError = On(values[kShowPicError]);
  bool dualScreen = On(values[kDualScreen]);
  char folder[FileSpec::kPathSize];
  // The folder comes from the chooser and not from the form's text, which may have been cut to 63
  // characters.
  std::memcpy(folder, FolderChooserSpec().path, sizeof folder);
  folder[sizeof folder - 1] = 0;
  FolderOfPath(folder);
  std::memcpy(show.altImageFolder.path, folder, sizeof folder);  // its volume and folder number stay

  SettingsStore& s = Settings();
  s.SetInt("FlopTopField", show.flopTopField ? 1 : 0);
  s.SetInt("MultiProcOffset", multiProcOffset);
  s.SetText("AltImageFolder", show.altImageFolder.path);
  s.SetInt("ShowPicError", show.showPicError ? 1 : 0);
  s.SetInt("FieldSwap", show.fieldSwap ? 1 : 0);
  s.SetInt("DualScreenViewer", dualScreen ? 1 : 0);
  return dualScreen;
}

// A 720 by 540 picture gives 0.75. A width of 0 gives infinity or not-a-number, both of which
// TakeViewerShape turns down.
double PictureRatio(const Show& show) {
  return double(show.preparedPicture.Height()) / double(show.preparedPicture.Width());
}

void FillViewerShape(const Show& show, FormSlot values[shape_row::kCount]) {
  using namespace shape_row;
  std::memset(values, 0, sizeof(FormSlot) * kCount);
  double a = show.aspect;
  // The three fixed ratios are exact in binary, so comparing for equality works even after they
  // were stored as a float. They are tested before the picture's own ratio, so a picture of 0.75
  // ticks "Video 4:3".
  int row = a == 1.0 ? kSquare : a == 0.75 ? kVideo4x3 : a == 0.5625 ? kVideo16x9
            : a == PictureRatio(show) ? kImage : kSpecify;
  SetOn(values[row], true);
  std::snprintf(values[kRatio], kFormSlotSize, "%0.4f", a);
}

bool TakeViewerShape(Show& show, const FormSlot values[shape_row::kCount]) {
  using namespace shape_row;
  double r;
  if (On(values[kSquare])) {
    r = 1.0;
  } else if (On(values[kVideo4x3])) {
    r = 0.75;
  } else if (On(values[kVideo16x9])) {
    r = 0.5625;
  } else {
    // The typed ratio is also used when no row is ticked at all.
    r = On(values[kImage]) ? PictureRatio(show) : std::strtod(values[kRatio], nullptr);
    // Not a number, 0, a negative or endless ratio, or one too tall for its code: no shape.
    if (!(r > 0.0 && r <= kLargestRatio)) return false;
  }
  show.aspect = float(r);
  // The shape is stored as ratio × 10000, rounded: 0.5625 becomes 5625 and 0.75 becomes 7500.
  show.aspectMode = int32_t(r * 10000.0 + 0.5);
  Settings().SetInt("AspectMode", show.aspectMode);
  return true;
}

void RenderOptionsDialog(EditorWindow& editor) {
  Show& show = editor.show;
  // Taken once before the loop, so Cancel after several Applies goes back to the values from
  // before the form first opened.
  const PreparationValues before = SavePreparation(show);
  FormSlot descriptions[render_row::kCount];
  FormSlot values[render_row::kCount];
  FillDescriptions(descriptions, kRenderDescriptions);
  FillRenderOptions(show, values);
  int result;
  do {
    ShowViewer(false);
    result = FormDialog(FormParent(editor), kFormX, kFormY, -render_row::kCount, descriptions, values,
                        "Prep Pictures");
    ShowViewer(true);
    TakeRenderOptions(show, values, result, before);
    // Needed after Cancel too, because an earlier Apply may have left the picture prepared with
    // values that have just been withdrawn.
    PreparePictureAgain(show);
    RepaintStage();
  } while (result == form_result::kApply);
  editor.Paint();
  Seek(show, 0, true);
  SettingsStore& s = Settings();
  // Runs after every outcome; following Cancel it writes the restored values. Border size,
  // contrast and brightness are not among the settings stored here.
  s.SetInt("VideoColors", show.videoColors ? 1 : 0);
  s.SetInt("PreBlur", show.preBlur);
  s.SetInt("MatteColor", show.matteColor);
  s.SetInt("IgnoreAlpha", show.ignoreAlpha ? 1 : 0);
}

void AdvancedOptionsDialog(EditorWindow& editor) {
  Show& show = editor.show;
  ViewerPane* viewer = Viewer();
  // The live viewer's own choice takes precedence over the stored setting.
  bool dualScreen = viewer ? viewer->dualScreen : Settings().GetInt("DualScreenViewer", 0) != 0;
  FormSlot descriptions[advanced_row::kCount];
  FormSlot values[advanced_row::kCount];
  FillDescriptions(descriptions, kAdvancedDescriptions);
  FillAdvancedOptions(show, dualScreen, values);
  ShowViewer(false);
  int result = FormDialog(FormParent(editor), kFormX, kFormY, advanced_row::kCount, descriptions, values,
                          "Advanced Options");
  if (result == form_result::kOk) {
    dualScreen = TakeAdvancedOptions(show, values);
    // Looked up afresh after the form, not relying on the pointer taken before it.
    if ((viewer = Viewer())) viewer->dualScreen = dualScreen;
    if (On(values[advanced_row::kSpecialAspect])) {
      // Posted and not called directly, so the shape form does not open inside this function,
      // before the viewer is shown again.
      PostWindowMessage(editor.Handle(), kCommandMessage, kViewerShapeCommand, 0);
    }
  }
  ShowViewer(true);
  editor.Paint();
  Seek(show, 0, true);
}

void ViewerShapeDialog(EditorWindow& editor) {
  Show& show = editor.show;
  FormSlot descriptions[shape_row::kCount];
  FormSlot values[shape_row::kCount];
  FillDescriptions(descriptions, kShapeDescriptions);
  FillViewerShape(show, values);
  ShowViewer(false);
  int result = FormDialog(FormParent(editor), kFormX, kFormY, shape_row::kCount, descriptions, values,
                          "Set Viewer Aspect ratio");
  // A refused ratio leaves the show's former shape in place; the steps below run either way.
  if (result == form_result::kOk) TakeViewerShape(show, values);
  ShowViewer(true);
  // The viewer re-lays itself out for its shape when it is told it moved.
  if (ViewerPane* viewer = Viewer()) viewer->HandleMessage(msg::kMove, 0, 0);
  RepaintStage();
}

}  // namespace vd
