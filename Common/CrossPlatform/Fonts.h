// Fonts made by family, pixel size and weight; the five standard fonts of the editor.
#pragma once

namespace vd {

using FontHandle = void*;

FontHandle MakeFont(const char* family, int pixelSize, bool bold);
void DeleteFont(FontHandle font);

enum StandardFont { FontTiny, FontSmall, FontMedium, FontBold, FontLarge, kStandardFontCount };
FontHandle StandardFontHandle(StandardFont which);
void MakeStandardFonts();
void DeleteStandardFonts();

}  // namespace vd
