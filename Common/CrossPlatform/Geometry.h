// Rectangles and points in logical pixels, and the small rectangle helpers every pane uses.
// A rectangle is (left, top, right, bottom); PointInRect counts every edge as inside.
#pragma once

#include <cstdint>

namespace vd {

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct Point {
  int32_t x = 0, y = 0;
};

inline void SetRect(Rect& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
}
inline Rect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Rect r;
  SetRect(r, left, top, right, bottom);
  return r;
}
inline void InflateRect(Rect& r, int32_t dx, int32_t dy) {
  r.left -= dx;
  r.right += dx;
  r.top -= dy;
  r.bottom += dy;
}
inline void OffsetRect(Rect& r, int32_t dx, int32_t dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}
inline void MoveRectTo(Rect& r, int32_t x, int32_t y) { OffsetRect(r, x - r.left, y - r.top); }
// right - left, or with `centre` the middle left + (right - left) / 2.
inline int32_t RectWidth(const Rect& r, bool centre = false) {
  return centre ? r.left + (r.right - r.left) / 2 : r.right - r.left;
}
inline int32_t RectHeight(const Rect& r, bool centre = false) {
  return centre ? r.top + (r.bottom - r.top) / 2 : r.bottom - r.top;
}
inline bool PointInRect(const Rect& r, int32_t x, int32_t y) {
  return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

}  // namespace vd
