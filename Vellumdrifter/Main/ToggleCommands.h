// The Options, Render and View items that switch something: the toggles with their check
// marks and settings, the default ease, the output shape, and the stage and timeline zoom.
#pragma once

#include <cstdint>

namespace vd {

class EditorWindow;

// One toggle: the value it inverts, the setting that keeps it, the repaint that shows it.
struct ToggleItem {
  int32_t command;
  const char* setting;
  // Inverts the value and returns the new one.
  bool (*invert)(EditorWindow& editor);
  void (*followUp)(EditorWindow& editor);
};

// The toggle of a command, or null.
const ToggleItem* FindToggle(int32_t command);
// Inverts the value, sets the check mark and the setting, then repaints what shows it.
void RunToggle(EditorWindow& editor, int32_t command);

// "Slow-in & Slow Out" .. "No Slows": the show's default ease kind; "No Curves": straight paths.
void ChooseEase(EditorWindow& editor, int32_t command);
void ToggleNoCurves(EditorWindow& editor);

// "4:3 Aspect Ratio", "16:9 Aspect Ratio", "LetterBox 16:9".
void ChooseAspect(EditorWindow& editor, int32_t command);

void ZoomStage(EditorWindow& editor, bool in);
// "Enlarge Timeline" and "Contract Timeline": more or fewer frames per 60 pixels.
void ScaleTimeline(EditorWindow& editor, bool enlarge);

}  // namespace vd
