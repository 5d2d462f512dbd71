/*
 * Turns style bits into font requests and keeps the standard fonts in one table.
 * StandardFontHandle gives null until MakeStandardFonts has filled it and again after
 * DeleteStandardFonts.
 */
#include "Common/CrossPlatform/Fonts.h"

#include <cstring>

namespace vd {

namespace {
FontHandle g_fonts[kStandardFontCount] = {};
}

FontRequest FontRequestFor(const char* family, int pixelSize, int style) {
  FontRequest r;
  r.height = -pixelSize;
  r.weight = (style & font_style::kBold) ? 700 : 500;
  r.italic = (style & font_style::kItalic) != 0;
  r.underline = (style & font_style::kUnderline) != 0;
  r.roman = family && std::strstr(family, "Serif") != nullptr;
  return r;
}

FontHandle StandardFontHandle(StandardFont which) {
  return (which >= 0 && which < kStandardFontCount) ? g_fonts[which] : nullptr;
}

void MakeStandardFonts() {
  // Rows follow the order of the StandardFont enum, so FontBold is the 13-pixel bold one.
  static const struct { int size; int style; } kFonts[kStandardFontCount] = {
      {8, 0}, {10, 0}, {12, 0}, {13, font_style::kBold}, {20, 0}};
  for (int i = 0; i < kStandardFontCount; ++i) {
    // Releases the old handle, so a repeated call does not leak fonts.
    if (g_fonts[i]) DeleteFont(g_fonts[i]);
    g_fonts[i] = MakeFont("Sans", kFonts[i].size, kFonts[i].style);
  }
}

void DeleteStandardFonts() {
  for (auto& f : g_fonts) {
    if (f) DeleteFont(f);
    f = nullptr;
  }
}

}  // namespace vd
