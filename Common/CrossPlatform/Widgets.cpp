/*
 * Composes the dialogs' widgets from the drawing primitives, which act on the current surface.
 * Nothing is remembered between calls: positions come from the rectangle passed in, and later
 * steps paint over earlier ones, so fills come before outlines, marks and labels. The slider
 * borrows the triangle routine for its thumb.
 */
#include "Common/CrossPlatform/Widgets.h"

#include <cstdio>

#include "Common/CrossPlatform/Text.h"

namespace vd {

// (x, y) is the middle and s the half extent; the apex points up for 0, right for 90, down for 180
// and left for any other value.
void FillTriangle(Color colour, int x, int y, int s, int direction) {
  Point p[3];
  switch (direction) {
    case 0: p[0] = {x - s, y + s}; p[1] = {x, y - s}; p[2] = {x + s, y + s}; break;
    case 90: p[0] = {x - s, y - s}; p[1] = {x + s, y}; p[2] = {x - s, y + s}; break;
    case 180: p[0] = {x + s, y - s}; p[1] = {x, y + s}; p[2] = {x - s, y - s}; break;
    default: p[0] = {x + s, y + s}; p[1] = {x - s, y}; p[2] = {x + s, y - s}; break;
  }
  FillPolygon(colour, 3, p);
}

void Draw3dFrame(Color light, Color dark, const Rect& r, int width) {
  DrawLine(light, r.left, r.bottom, r.left, r.top, width);
  DrawLine(light, r.left, r.top, r.right, r.top, width);
  DrawLine(dark, r.right, r.top, r.right, r.bottom, width);
  DrawLine(dark, r.right, r.bottom, r.left - 1, r.bottom, width);
}

void DrawRadioMark(Color colour, const Rect& r, bool selected) {
  FrameEllipse(colour, r, 1);
  if (selected) FillEllipse(colour, MakeRect(r.left + 2, r.top + 2, r.right - 1, r.bottom - 1));
}

void DrawCheckMark(Color colour, const Rect& r, bool ticked) {
  constexpr Color kBlack = 0;
  FillRect(colour, r);
  FrameRect(kBlack, r, 1);
  if (ticked) {
    DrawLine(kBlack, r.left + 2, r.top + 2, r.right - 2, r.bottom - 2, 1);
    DrawLine(kBlack, r.right - 3, r.top + 2, r.left + 1, r.bottom - 2, 1);
  }
}

void DrawSlider(Color background, Color foreground, const Rect& r, int percent, int maximum, bool centreLabel) {
  // Reaches past r so that a three-digit label left by the previous value is painted over.
  FillRect(background, MakeRect(r.left, r.top, r.right + 6 + TextWidth("100"), r.bottom));
  FillRect(foreground, MakeRect(r.left + 4, r.bottom - 3, r.right - 4, r.bottom));
  int w = r.right - r.left - 8;
  // The thumb travels w - 3 pixels: with left 10 and right 118, w is 100 and 50 percent gives 15 +
  // 4850 / 100 = 63.
  FillTriangle(foreground, r.left + 4 + 1 + (percent * w - 3 * percent) / 100, r.top + 3, 3, 180);
  char label[24];
  // Multiplied in 64 bits, since percent * maximum could overflow an int.
  std::snprintf(label, sizeof label, "%ld", long(int64_t(percent) * maximum / 100));
  if (centreLabel) DrawText(0, label, r.right + 12, r.top - 2, text_align::kCentreTop);
  else DrawText(0, label, r.right + 2, r.top - 2, text_align::kLeftTop);
}

}  // namespace vd
