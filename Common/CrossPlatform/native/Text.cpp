// Headless text: a built-in 5 × 7 font of fixed metrics, and a log of every text drawn so
// that tests can read what a pane shows.
#include <algorithm>
#include <cstring>

#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/CrossPlatform/native/HeadlessFont.h"
#include "Common/CrossPlatform/native/Glyphs.h"
#include "Common/CrossPlatform/native/HeadlessWindows.h"

namespace vd {

namespace headless {
namespace {
std::vector<TextRecord> g_log;
// The font that SetTextStyle last replaced; there is one slot for all surfaces.
FontHandle g_remembered = nullptr;
}  // namespace

std::vector<TextRecord>& TextLog() { return g_log; }
void ClearTextLog() {
  g_log.clear();
  g_remembered = nullptr;
}

// Three fifths of the size, rounded to the nearest pixel, plus one for bold: size 12 gives 38 / 5
// = 7, or 8 in bold.
int GlyphAdvance(int fontSize, bool bold) { return (fontSize * 3 + 2) / 5 + (bold ? 1 : 0); }

// The line height adds a quarter of the size, rounded up: size 13 gives 13 + 4 = 17.
int FontHeight(FontHandle font) {
  const HeadlessFont& f = FontOf(font);
  return f.pixelSize + (f.pixelSize + 3) / 4;
}

// Each byte counts as one glyph of the same advance, so three characters at plain size 12 measure
// 21.
int MeasureText(FontHandle font, const char* text) {
  if (!text || !*text) return 0;
  const HeadlessFont& f = FontOf(font);
  return int(std::strlen(text)) * GlyphAdvance(f.pixelSize, f.bold);
}

// Draws the set bits of each glyph, the highest of the kGlyphWidth bits being the leftmost column.
// From size 18 a dot becomes a block two pixels wide and high. Only put writes pixels, and it
// drops those outside the surface, so text may start or end beyond the edges.
int PaintGlyphs(HeadlessSurface& s, FontHandle font, const std::string& text, int x, int y, uint32_t pixel) {
  const HeadlessFont& f = FontOf(font);
  int advance = GlyphAdvance(f.pixelSize, f.bold);
  int scale = f.pixelSize >= 18 ? 2 : 1;
  // Centres the glyph in the font size: at size 12 a glyph 7 high starts (12 - 7 + 1) / 2 = 3 rows
  // down. The max keeps small sizes from starting above y.
  int top = y + std::max(0, (f.pixelSize - kGlyphHeight * scale + 1) / 2);
  auto put = [&](int px, int py) {
    if (px >= 0 && py >= 0 && px < s.width && py < s.height) s.pixels[size_t(py) * size_t(s.width) + size_t(px)] = pixel;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = GlyphRows(static_cast<unsigned char>(text[i]));
    int gx = x + int(i) * advance;
    for (int r = 0; r < kGlyphHeight; ++r)
      for (int c = 0; c < kGlyphWidth; ++c) {
        if (!((rows[r] >> (kGlyphWidth - 1 - c)) & 1)) continue;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale + (f.bold ? 1 : 0); ++dx) put(gx + c * scale + dx, top + r * scale + dy);
      }
    if (f.request.underline)
      for (int px = gx; px < gx + advance; ++px) put(px, y + f.pixelSize);
  }
  return int(text.size()) * advance;
}

// An edit box has its picture on the owner's surface, so its rect is read in the owner's
// coordinates and clipped to that surface.
void PaintEditBox(HeadlessWindow* box) {
  if (!box || !box->owner || box->destroyed) return;
  HeadlessSurface& s = box->owner->surface;
  const Rect& r = box->rect;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
      bool edge = x == r.left || y == r.top || x == r.right - 1 || y == r.bottom - 1;
      s.pixels[size_t(y) * size_t(s.width) + size_t(x)] = edge ? 0x000000 : 0xFFFFFF;
    }
  // Auto-scroll: the end of a long text stays in view.
  std::string shown = box->text;
  const HeadlessFont& f = FontOf(box->font);
  int advance = GlyphAdvance(f.pixelSize, f.bold);
  // Two pixels are left free on either side. A box 60 wide at plain size 12 has room for 56 / 7 =
  // 8 characters, so a text of 10 loses its first two.
  int room = advance > 0 ? (RectWidth(r) - 4) / advance : 0;
  if (room >= 0 && int(shown.size()) > room) shown = shown.substr(shown.size() - size_t(room));
  PaintGlyphs(s, box->font, shown, r.left + 2, r.top + 2, 0x000000);
}
}  // namespace headless

using headless::HeadlessSurface;

// A null font brings back the one replaced by the last call that set a font. Only one step is
// remembered: after setting A and then B, null returns to A, not to what came before it. A
// background or mode of -1 leaves that setting as it is.
void SetTextStyle(FontHandle font, long background, int mode) {
  auto* s = HeadlessSurface::From(CurrentSurface());
  if (!s) return;
  if (font) {
    headless::g_remembered = s->font;
    s->font = font;
  } else {
    s->font = headless::g_remembered;
  }
  if (background != -1) s->textBackground = uint32_t(background) & 0xFFFFFF;
  if (mode != -1) s->backgroundMode = mode;
}

void DrawText(Color colour, const char* text, int x, int y, int align) {
  auto* s = HeadlessSurface::From(CurrentSurface());
  if (!s || !text) return;
  int width = headless::MeasureText(s->font, text);
  // The log keeps x and y as the caller gave them, but its box is in surface coordinates, after
  // origin and alignment. With x 100, origin 10 and a right-aligned text 21 wide, the box runs
  // from 69 to 90.
  int dx = x - s->originX, dy = y - s->originY;
  if (align == text_align::kRightTop) dx -= width;
  else if (align == text_align::kCentreTop) dx -= width / 2;
  int height = headless::FontHeight(s->font);
  const headless::HeadlessFont& f = headless::FontOf(s->font);
  headless::TextRecord rec;
  rec.surface = s;
  rec.text = text;
  rec.x = x;
  rec.y = y;
  rec.align = align;
  rec.colour = colour;
  rec.fontSize = f.pixelSize;
  rec.bold = f.bold;
  rec.opaque = s->backgroundMode == background_mode::kOpaque;
  rec.box = MakeRect(dx, dy, dx + width, dy + height);
  // Logged before any clipping, so text that falls outside the surface is recorded too.
  headless::g_log.push_back(rec);
  // The background must be filled before the glyphs, or it would cover them.
  if (rec.opaque) {
    uint32_t bg = headless::PixelOfColor(s->textBackground);
    for (int py = dy; py < dy + height; ++py)
      for (int px = dx; px < dx + width; ++px)
        if (px >= 0 && py >= 0 && px < s->width && py < s->height) s->pixels[size_t(py) * size_t(s->width) + size_t(px)] = bg;
  }
  headless::PaintGlyphs(*s, s->font, text, dx, dy, headless::PixelOfColor(colour));
}

int TextWidth(const char* text) {
  if (!text || !*text) return 0;
  auto* s = HeadlessSurface::From(CurrentSurface());
  return headless::MeasureText(s ? s->font : nullptr, text);
}

namespace headless {
// Takes the surface's own coordinates, without the origin, and returns 0xFFFFFFFF for a point
// outside it or when there is no surface.
Color PixelAt(SurfaceHandle surface, int x, int y) {
  auto* s = HeadlessSurface::From(surface);
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return 0xFFFFFFFF;
  return ColorOfPixel(s->pixels[size_t(y) * size_t(s->width) + size_t(x)]);
}
int SurfaceWidth(SurfaceHandle surface) { auto* s = HeadlessSurface::From(surface); return s ? s->width : 0; }
int SurfaceHeight(SurfaceHandle surface) { auto* s = HeadlessSurface::From(surface); return s ? s->height : 0; }
void FillSurface(SurfaceHandle surface, Color colour) {
  if (auto* s = HeadlessSurface::From(surface)) s->pixels.assign(s->pixels.size(), PixelOfColor(colour));
}
}  // namespace headless

}  // namespace vd
