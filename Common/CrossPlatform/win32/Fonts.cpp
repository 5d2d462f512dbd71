/*
 * Makes GDI fonts that ask for Arial whatever the family, which shows only in the roman or swiss
 * hint; DeleteFont frees them and accepts null.
 */
#include "Common/CrossPlatform/Fonts.h"

#include <windows.h>

namespace vd {

FontHandle MakeFont(const char* family, int pixelSize, int style) {
  FontRequest r = FontRequestFor(family, pixelSize, style);
  return CreateFontA(r.height, 0, 0, 0, r.weight, r.italic, r.underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | (r.roman ? FF_ROMAN : FF_SWISS), "Arial");
}
void DeleteFont(FontHandle font) { if (font) DeleteObject(static_cast<HFONT>(font)); }

}  // namespace vd
