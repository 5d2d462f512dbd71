// Fonts made by family, pixel size and style; the five standard fonts of the editor.
#pragma once

namespace vd {

using FontHandle = void*;

// Style bits of MakeFont.
namespace font_style {
constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kUnderline = 4;
}  // namespace font_style

// Character (em) height `pixelSize`; weight 700 with kBold, else 500; the face asked for is
// always "Arial", the family text only picks the roman class ("Serif" in it) or the swiss one.
FontHandle MakeFont(const char* family, int pixelSize, int style);
void DeleteFont(FontHandle font);

// A font made for one scope and deleted on every way out of it.
class ScopedFont {
 public:
  ScopedFont(const char* family, int pixelSize, int style) : font_(MakeFont(family, pixelSize, style)) {}
  ~ScopedFont() { DeleteFont(font_); }
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;
  FontHandle Handle() const { return font_; }

 private:
  FontHandle font_;
};

// What MakeFont asks the platform for, so the choice can be checked in both backends.
struct FontRequest {
  int height = 0;  // negative: em height in pixels
  int weight = 0;
  bool italic = false, underline = false;
  bool roman = false;  // else swiss
};
FontRequest FontRequestFor(const char* family, int pixelSize, int style);

enum StandardFont { FontTiny, FontSmall, FontMedium, FontBold, FontLarge, kStandardFontCount };
FontHandle StandardFontHandle(StandardFont which);
void MakeStandardFonts();
void DeleteStandardFonts();

}  // namespace vd
