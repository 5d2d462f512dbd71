// The option forms: "Prep Pictures" (how the picture is prepared, with Apply to see it on
// the stage while the form stays open), "Advanced Options" and "Set Viewer Aspect ratio".
// Each form's values are filled from the show and taken back by the functions below, so the
// form itself only edits texts.
#pragma once

#include <cstdint>

#include "Common/Utilities/FormDialog.h"

namespace vd {

class EditorWindow;
class Show;

namespace render_row {
constexpr int kVideoColors = 0, kPreBlur = 1, kBorderSize = 2, kMatteColor = 3, kContrast = 4, kBrightness = 5,
              kBorderMode = 6, kTintMode = 7, kIgnoreAlpha = 8, kCount = 9;
}
namespace advanced_row {
constexpr int kFieldSwap = 0, kFlopTopField = 1, kMultiProcOffset = 2, kSpecialAspect = 3, kAltFolder = 4,
              kShowPicError = 5, kDualScreen = 6, kCount = 7;
}
namespace shape_row {
constexpr int kSquare = 0, kVideo4x3 = 1, kVideo16x9 = 2, kImage = 3, kSpecify = 4, kRatio = 5, kCount = 6;
}

// The forms open over the stage at this corner, each row described as the form takes it.
constexpr int kFormX = 50, kFormY = 50;
extern const char* const kRenderDescriptions[render_row::kCount];
extern const char* const kAdvancedDescriptions[advanced_row::kCount];
extern const char* const kShapeDescriptions[shape_row::kCount];

// The command the advanced options post when "Special Aspect Ratio" is ticked.
constexpr int32_t kViewerShapeCommand = 1008;

// The six preparation values that Cancel puts back.
struct PreparationValues {
  bool videoColors;
  int32_t preBlur, borderSize, matteColor, contrastBrightness;
  bool ignoreAlpha;
};
PreparationValues SavePreparation(const Show& show);
void FillRenderOptions(const Show& show, FormSlot values[render_row::kCount]);
// Takes the form's texts into the show after OK or Apply, or puts `before` back after Cancel.
// The border size text follows the colour mode ("-1" while tinting).
void TakeRenderOptions(Show& show, FormSlot values[render_row::kCount], int result, const PreparationValues& before);

// The viewer's "Viewer on 2nd Screen", held by the viewer or, without one, by its setting.
void FillAdvancedOptions(const Show& show, bool dualScreen, FormSlot values[advanced_row::kCount]);
// After OK: the show, the renderer's row offset and the settings; returns the viewer's
// second-screen choice.
bool TakeAdvancedOptions(Show& show, const FormSlot values[advanced_row::kCount]);

// Height ÷ width of the prepared picture.
double PictureRatio(const Show& show);
void FillViewerShape(const Show& show, FormSlot values[shape_row::kCount]);
// After OK: true when the show took a new shape.
bool TakeViewerShape(Show& show, const FormSlot values[shape_row::kCount]);

void RenderOptionsDialog(EditorWindow& editor);
void AdvancedOptionsDialog(EditorWindow& editor);
void ViewerShapeDialog(EditorWindow& editor);

}  // namespace vd
