/*
 * Draws and measures text on the current surface; without one, drawing does nothing and widths are
 * 0.
 */
#include <windows.h>
#undef DrawText

#include <cstring>

#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"

namespace vd {

namespace {
HGDIOBJ g_remembered = nullptr;
HDC Dc() { return static_cast<HDC>(CurrentSurface()); }
}  // namespace

void SetTextStyle(FontHandle font, long background, int mode) {
  HDC dc = Dc();
  if (!dc) return;
  // SelectObject returns the font it replaces, which a later call with a null font selects again.
  if (font) g_remembered = SelectObject(dc, static_cast<HFONT>(font));
  else if (g_remembered) SelectObject(dc, g_remembered);
  // For both background and mode, -1 means leave the setting as it is.
  if (background != -1) SetBkColor(dc, COLORREF(background));
  if (mode != -1) SetBkMode(dc, mode);
}

void DrawText(Color colour, const char* text, int x, int y, int align) {
  HDC dc = Dc();
  if (!dc || !text) return;
  SetTextColor(dc, colour);
  SetTextAlign(dc, UINT(align));
  TextOutA(dc, x, y, text, int(std::strlen(text)));
}

int TextWidth(const char* text) {
  if (!text || !*text) return 0;
  HDC dc = Dc();
  SIZE size = {0, 0};
  if (!dc || !GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size)) return 0;
  return size.cx;
}

}  // namespace vd
