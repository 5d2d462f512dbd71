#include "Common/CrossPlatform/Fonts.h"

namespace vd {

namespace {
FontHandle g_fonts[kStandardFontCount] = {};
}

FontHandle StandardFontHandle(StandardFont which) {
  return (which >= 0 && which < kStandardFontCount) ? g_fonts[which] : nullptr;
}

void MakeStandardFonts() {
  static const struct { int size; bool bold; } kFonts[kStandardFontCount] = {
      {8, false}, {10, false}, {12, false}, {13, true}, {20, false}};
  for (int i = 0; i < kStandardFontCount; ++i) {
    if (g_fonts[i]) DeleteFont(g_fonts[i]);
    g_fonts[i] = MakeFont("Sans", kFonts[i].size, kFonts[i].bold);
  }
}

void DeleteStandardFonts() {
  for (auto& f : g_fonts) {
    if (f) DeleteFont(f);
    f = nullptr;
  }
}

}  // namespace vd
