#include "Common/CrossPlatform/Fonts.h"

#include <windows.h>

namespace vd {

FontHandle MakeFont(const char* family, int pixelSize, bool bold) {
  return CreateFontA(-pixelSize, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family);
}
void DeleteFont(FontHandle font) { if (font) DeleteObject(static_cast<HFONT>(font)); }

}  // namespace vd
