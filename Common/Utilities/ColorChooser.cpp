/*
 * Draws a colour panel straight onto a window and runs its own message loop until the user accepts
 * or gives up. Run paints the fixed frame once with DrawPanel, then turns presses, moves and
 * releases into row numbers through Row and into changes of the caller's colour, which DrawContent
 * repaints. That colour is the only record of the choice: sliders and swatch are worked out from
 * it at each redraw, and a copy taken at opening is put back when the panel is given up. The
 * chosen view is kept outside the panel and outlasts it.
 */
#include "Common/Utilities/ColorChooser.h"

#include <cstring>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/KeyCodes.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/CrossPlatform/Widgets.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/Utilities/ColorConvert.h"

namespace vd {

namespace {
// Holds 0 or 1 and nothing else: clicks in the panel and SetColorChooserMode both reduce their
// input to these two.
int g_mode = 1;

constexpr Color kGrey = 0xC0C0C0, kWhite = 0xFFFFFF, kBlack = 0, kDark = 0x404040, kTrack = 0x606060,
                kDisabled = 0x808080;

Color Pack(const Rgb& c) { return RgbColor(c.red, c.green, c.blue); }

class Chooser {
 public:
  // cx_ is the middle of the panel and y0_ the top of the first slider row; the contents are
  // placed from these two. title_ is kept as a pointer, so the text must outlive the object.
  Chooser(WindowBase* parent, int x, int y, uint32_t& colour, const char* title)
      : parent_(parent), x_(x), y_(y), cx_(x + 115), y0_(y + 40), colour_(colour), opening_(colour),
        title_(title ? title : "") {}

  int Run();

 private:
  int Maximum() const { return g_mode == 0 ? 255 : 240; }
  void DrawPanel();
  void DrawContent();
  void DragTo(int px);
  // Rows are 18 pixels high from y_ + 40 down: 1 to 3 are the sliders, 4 to 6 the view buttons, 7
  // the grey ramp, 8 the hue ramp. With py = y_ + 100, 78 / 18 gives 4. Anything higher up, even
  // above the panel, gives 0.
  int Row(int py) const {
    int d = (py - y_ - 22) / 18;
    return d < 1 ? 0 : d;
  }

  WindowBase* parent_;
  int x_, y_, cx_, y0_;
  uint32_t& colour_;
  // All 32 bits as passed in. Edits keep only the low 24, so giving up must restore this copy.
  uint32_t opening_;
  const char* title_;
  int dragged_ = 0;  // none, or channel 1..3
};

void Chooser::DrawPanel() {
  FillRect(kGrey, MakeRect(x_, y_, x_ + 230, y_ + 230));
  FillRoundRect(kBlack, MakeRect(x_ + 4, y_ + 4, x_ + 226, y_ + 24), 4);
  DrawText(kWhite, title_, cx_, y_ + 6, text_align::kCentreTop);
  Draw3dFrame(kWhite, kDark, MakeRect(x_, y_, x_ + 229, y_ + 229), 1);
}

void Chooser::DrawContent() {
  Color c = colour_ & 0xFFFFFF;
  int values[3];
  static const char* const kRgbLabels[3] = {"Red", "Green", "Blue"};
  static const char* const kHlsLabels[3] = {"Hue", "Luminance", "Saturation"};
  const char* const* labels;
  int scale;
  if (g_mode == 0) {
    values[0] = RedOf(c);
    values[1] = GreenOf(c);
    values[2] = BlueOf(c);
    labels = kRgbLabels;
    scale = 255;
  } else {
    Hls h = RgbToHls(RedOf(c), GreenOf(c), BlueOf(c));
    values[0] = h.hue;
    values[1] = h.luminance;
    values[2] = h.saturation;
    labels = kHlsLabels;
    scale = 240;
  }
  for (int i = 0; i < 3; ++i) {
    SetTextStyle(StandardFontHandle(FontBold), -1, -1);
    DrawText(kBlack, labels[i], cx_ - 8, y0_ + 18 * i, text_align::kRightTop);
    SetTextStyle(StandardFontHandle(FontMedium), -1, -1);
    // The slider's position is a percentage: a hue of 120 on the scale of 240 gives 50.
    DrawSlider(kGrey, kTrack, MakeRect(cx_ + 8, y0_ + 3 + 18 * i, cx_ + 78, y0_ + 14 + 18 * i), values[i] * 100 / scale,
               scale, false);
  }
  Rect swatch = MakeRect(cx_ - 40, y0_ + 58, cx_ - 8, y0_ + 86);
  FillRect(c, swatch);
  FrameRect(kBlack, swatch, 1);
  static const char* const kModes[3] = {"RGB", "HLS", "Texture"};
  for (int i = 0; i < 3; ++i) {
    Rect mark = MakeRect(cx_ + 8, y0_ + 57 + 18 * i, cx_ + 19, y0_ + 68 + 18 * i);
    bool current = i < 2 && i == g_mode;
    Color ink = i == 2 ? kDisabled : kBlack;
    if (!current) FillEllipse(kGrey, MakeRect(mark.left + 2, mark.top + 2, mark.right - 1, mark.bottom - 1));
    DrawRadioMark(ink, mark, current);
    DrawText(ink, kModes[i], cx_ + 24, y0_ + 55 + 18 * i, text_align::kLeftTop);
  }
  Rect texture = MakeRect(cx_ - 100, y0_ + 90, cx_ - 8, y0_ + 106);
  FillRect(kGrey, texture);
  FrameRoundRect(kDisabled, texture, 8, 1);
  DrawText(kDisabled, "None", cx_ - 54, y0_ + 91, text_align::kCentreTop);
  for (int k = 0; k < 32; ++k) {
    // Strips start 6.25 pixels apart, rounded down, but are 8 wide, so each covers the end of the
    // one before and no gap shows. The last one starts at 193 from the left and reaches 201.
    int xk = cx_ - 100 + 625 * k / 100;
    FillRect(RgbColor(8 * k, 8 * k, 8 * k), MakeRect(xk, y0_ + 111, xk + 8, y0_ + 130));
    FillRect(Pack(HlsToRgb(75 * k / 10, 120, 240)), MakeRect(xk, y0_ + 129, xk + 8, y0_ + 148));
  }
  Rect ok = MakeRect(cx_ + 50, y0_ + 166, cx_ + 100, y0_ + 181);
  FrameRoundRect(kBlack, ok, 8, 1);
  DrawText(kBlack, "OK", cx_ + 75, y0_ + 166, text_align::kCentreTop);
  Rect cancel = MakeRect(cx_ - 30, y0_ + 166, cx_ + 40, y0_ + 181);
  FrameRoundRect(kBlack, cancel, 8, 1);
  DrawText(kBlack, "Cancel", cx_ + 5, y0_ + 166, text_align::kCentreTop);
}

// Maps the pointer to a channel value at 100 steps per 35 pixels, counted from cx_: 43 pixels to
// its right give 122. Positions past either end stick at 0 or the maximum. Run calls this only
// while dragged_ is 1 to 3, which the shift below relies on.
void Chooser::DragTo(int px) {
  int v = (px - cx_) * 100 / 35;
  if (v < 0) v = 0;
  if (v > Maximum()) v = Maximum();
  Color c = colour_ & 0xFFFFFF;
  if (g_mode == 0) {
    // Red is the lowest byte. Channel 2, green, gives a shift of 8 and replaces bits 8 to 15
    // alone.
    int shift = 8 * (dragged_ - 1);
    c = (c & ~(Color(0xFF) << shift)) | (Color(v) << shift);
  } else {
    // The other two channels are derived from the colour at each move, not remembered, so integer
    // rounding can shift them a little.
    Hls h = RgbToHls(RedOf(c), GreenOf(c), BlueOf(c));
    if (dragged_ == 1) h.hue = v;
    else if (dragged_ == 2) h.luminance = v;
    else h.saturation = v;
    c = Pack(HlsToRgb(h.hue, h.luminance, h.saturation));
  }
  colour_ = c & 0xFFFFFF;
  DrawContent();
}

int Chooser::Run() {
  ScopedSurface surface(*parent_);
  SetTextStyle(StandardFontHandle(FontMedium), -1, background_mode::kTransparent);
  DrawPanel();
  DrawContent();
  int result = 0;
  // A form opens the panel on the press of a click, so the release of that click comes here
  // next. Outside the panel (the right part of a wide colour field) it would close the panel
  // the user just opened: until a press is seen, such a release is dropped.
  bool pressed = false;
  for (;;) {
    Message m;
    if (!WaitMessage(m)) {
      // The quit is put back for the loop that called this one, so that a form which opened the
      // chooser ends as well.
      RepostQuit();
      colour_ = opening_;
      break;
    }
    if ((m.message == msg::kKeyDown || m.message == msg::kChar) && m.wParam == vk::kEscape) {
      colour_ = opening_;
      break;
    }
    if (m.message == msg::kPaint) {
      DiscardPaint(m);
      continue;
    }
    // The pointer as two unsigned halves, in the coordinates of the message's window.
    int px = int(uint32_t(m.lParam) & 0xFFFF), py = int((uint32_t(m.lParam) >> 16) & 0xFFFF);
    int d = Row(py);
    if (m.message == msg::kLButtonDown) {
      pressed = true;
      // Row 0 counts as channel 1, so a press slightly above the first slider still takes hold of
      // it.
      if (d <= 3) dragged_ = d == 0 ? 1 : d;
      continue;
    }
    if (m.message == msg::kMouseMove) {
      if (dragged_) DragTo(px);
      continue;
    }
    if (m.message != msg::kLButtonUp) continue;
    dragged_ = 0;
    bool outside = m.window != parent_->Handle() || !PointInRect(MakeRect(x_, y_, x_ + 230, y_ + 230), px, py);
    if (outside && !pressed) {
      pressed = true;
      continue;
    }
    if (y_ + 200 < py && py < y_ + 220 && cx_ + 50 < px && px < cx_ + 100) {
      // Nothing to store: colour_ refers to the caller's variable and already holds the choice.
      result = 1;
      break;
    }
    if (y_ + 200 < py && py < y_ + 220 && cx_ - 30 < px && px < cx_ + 40) {
      colour_ = opening_;
      break;
    }
    if (outside) {
      colour_ = opening_;
      break;
    }
    if (d >= 4 && d <= 6 && cx_ < px && px < cx_ + 20) {
      // Text is drawn without a background, so the labels of the old view must be wiped or the new
      // ones would lie on top of them.
      FillRect(kGrey, MakeRect(x_ + 12, y_ + 38, cx_ - 7, y_ + 96));
      g_mode = d == 4 ? 0 : 1;
      DrawContent();
      continue;
    }
    if (d == 7) {
      // The 200 pixels of the ramp cover 256 levels: 50 pixels from its left end give 64, and the
      // right end gives 256, cut to 255.
      int g = 128 * (px - cx_ + 100) / 100;
      g = g < 0 ? 0 : g > 255 ? 255 : g;
      colour_ = RgbColor(g, g, g);
    } else if (d == 8) {
      // 100 pixels from the ramp's left end give hue 120. No lower limit is needed: the panel's
      // left edge gives -18, which HlsToRgb still wraps.
      int h = 12 * (px - cx_ + 100) / 10;
      if (h > 255) h = 255;
      colour_ = Pack(HlsToRgb(h, 120, 240)) & 0xFFFFFF;
    }
    DrawContent();
  }
  // Blanks the panel and a margin of one pixel; whatever lay beneath has to be redrawn by the
  // caller.
  FillRect(kGrey, MakeRect(x_ - 1, y_ - 1, x_ + 231, y_ + 231));
  SetTextStyle(nullptr, -1, background_mode::kOpaque);
  return result;
}
}  // namespace

int ColorChooserMode() { return g_mode; }
void SetColorChooserMode(int mode) { g_mode = mode == 0 ? 0 : 1; }

int ColorChooser(WindowBase* parent, int x, int y, uint32_t& colour, const char* title) {
  if (!parent) return 0;
  Chooser chooser(parent, x, y, colour, title);
  return chooser.Run();
}

}  // namespace vd
