/*
 * Creates and frees the headless font records; a handle is simply a pointer to one.
 */
#include "Common/CrossPlatform/Fonts.h"

#include "Common/CrossPlatform/native/HeadlessFont.h"

namespace vd {

namespace headless {
// One shared record, built on first use and kept for the whole run; it must not reach DeleteFont.
const HeadlessFont& DefaultFont() {
  static const HeadlessFont f{FontRequestFor("Sans", 16, 1), 16, true};
  return f;
}
}  // namespace headless

FontHandle MakeFont(const char* family, int pixelSize, int style) {
  auto* f = new headless::HeadlessFont;
  f->request = FontRequestFor(family, pixelSize, style);
  f->pixelSize = pixelSize;
  f->bold = (style & font_style::kBold) != 0;
  return f;
}
// Null is accepted, since deleting a null pointer does nothing.
void DeleteFont(FontHandle font) { delete static_cast<headless::HeadlessFont*>(font); }

}  // namespace vd
