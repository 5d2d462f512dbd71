/*
 * Holds the window logic that needs no platform call of its own: frame flags become style bits,
 * scroll events become a new position and a repaint, and events pass from a class's slot to the
 * live object. The scroll accessors all go through the private ScrollPos and SetScrollPos, with
 * true meaning the vertical bar.
 */
#include "Common/CrossPlatform/Window.h"

namespace vd {

// Flags combine by OR and unknown ones are ignored: 0x063 (thin border, popup, both scroll bars)
// gives 0x80B00000.
uint32_t FrameStyle(uint32_t flags) {
  static const struct { uint32_t flag, style; } kFrame[] = {
      {frame::kThinBorder, 0x00800000}, {frame::kPopup, 0x80000000},  {frame::kSizing, 0x00040000},
      {frame::kCaption, 0x00C00000},    {frame::kSystemMenu, 0x00080000}, {frame::kHScroll, 0x00100000},
      {frame::kVScroll, 0x00200000},    {frame::kMainFrame, 0x00CD0000}};
  uint32_t style = 0;
  for (const auto& f : kFrame)
    if (flags & f.flag) style |= f.style;
  return style;
}

void WindowBase::MoveToCorners(int x1, int y1, int x2, int y2, bool repaint) { MoveTo(MakeRect(x1, y1, x2, y2), repaint); }

void WindowBase::HandleScroll(uint32_t message, int code, int lineStep) {
  bool vertical = message == msg::kVScroll;
  if (!vertical && message != msg::kHScroll) return;
  Rect client;
  if (!ClientRect(client)) return;
  // A page is the visible client extent along the scrolled axis.
  int page = vertical ? RectHeight(client) : RectWidth(client);
  int position = ScrollPos(vertical);
  switch (code) {
    case scroll::kLineUp: position -= lineStep; break;
    case scroll::kLineDown: position += lineStep; break;
    case scroll::kPageUp: position -= page; break;
    case scroll::kPageDown: position += page; break;
    case scroll::kThumbTrack: position = TrackPos(vertical); break;
    default: return;  // released, top, bottom, end: nothing moves
  }
  // The position is passed on without a range check here.
  SetScrollPos(vertical, position, true);
  Paint();
}

void WindowBase::SetHorzScrollPos(int position, bool redraw) { SetScrollPos(false, position, redraw); }
int WindowBase::HorzScrollPos() const { return ScrollPos(false); }
int WindowBase::VertScrollPos() const { return ScrollPos(true); }

// live is null while the object is still being constructed, so creation events get default
// handling only. The object's own result is dropped.
intptr_t DispatchToSlot(WindowBase* live, WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (live) live->HandleMessage(message, wParam, lParam);
  return DefaultWindowHandling(window, message, wParam, lParam);
}

}  // namespace vd
