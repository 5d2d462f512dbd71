// The widget shapes the dialogs draw: bevel frame, radio mark, check mark and slider.
#pragma once

#include "Common/CrossPlatform/Geometry.h"
#include "Common/CrossPlatform/Primitives.h"

namespace vd {

// Left and top edges light, right and bottom dark, each `width` wide.
void Draw3dFrame(Color light, Color dark, const Rect& r, int width);
// Circle outline; when selected a filled disc inside (left + 2, top + 2, right - 1, bottom - 1).
void DrawRadioMark(Color colour, const Rect& r, bool selected);
// Box filled with the colour and framed black; when ticked a black cross.
void DrawCheckMark(Color colour, const Rect& r, bool ticked);
// Track, downward thumb at percent (0..100) and the value label percent * maximum / 100,
// centred on right + 12 with centreLabel, else left-aligned at right + 2.
void DrawSlider(Color background, Color foreground, const Rect& r, int percent, int maximum, bool centreLabel);

}  // namespace vd
