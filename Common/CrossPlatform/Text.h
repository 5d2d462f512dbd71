// Text on the current surface: the selected font (one remembered slot), background colour
// and mode, drawing with a reference point and alignment, and measuring.
#pragma once

#include <cstdint>

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Primitives.h"

namespace vd {

namespace text_align {
constexpr int kLeftTop = 0;
constexpr int kRightTop = 2;
constexpr int kCentreTop = 6;
}  // namespace text_align
namespace background_mode {
constexpr int kTransparent = 1;
constexpr int kOpaque = 2;
}  // namespace background_mode

// font non-null: select it and remember the font it replaced; null: select the remembered
// font again. background != -1 sets the text background colour, mode != -1 the mode.
void SetTextStyle(FontHandle font, long background, int mode);
// Reference point (x, y); align 0 left-top, 2 right-top, 6 centred-top.
void DrawText(Color colour, const char* text, int x, int y, int align);
// Width in the current font; 0 for a null or empty text.
int TextWidth(const char* text);

}  // namespace vd
