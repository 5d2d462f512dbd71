// The table of drawing scripts that both backends run on a memory surface: every primitive,
// both draw modes, wide pens, origins and clipping at the surface's edges. Natively they run
// on the headless rasteriser, in the plug-in's build on GDI; the pixels must agree.
#pragma once

#include <string>
#include <vector>

#include "Common/CrossPlatform/Geometry.h"

namespace vdcheck {

// What a script reports besides its pixels: lines that must be the same on both sides, and
// the boxes where text was drawn (their pixels depend on the fonts, so they are compared by
// box, not by pixel).
struct ScriptLog {
  std::vector<std::string> lines;
  std::vector<vd::Rect> textBoxes;  // device pixels
  unsigned textColour = 0;          // 0x00RRGGBB of the text in the boxes
};

struct DrawingScript {
  const char* name;
  int width, height;
  unsigned background;  // 0x00RRGGBB the surface starts with
  void (*draw)(ScriptLog& log);
};

const std::vector<DrawingScript>& DrawingScripts();

}  // namespace vdcheck
