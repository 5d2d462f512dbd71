// GDI objects owned for one scope, so no early return leaks a pen or leaves an object
// selected into a surface:
//
//   ScopedGdiObject<HPEN> pen(CreatePen(PS_SOLID, width, colour));   // deleted at scope exit
//   ScopedSelection chosen(dc, pen.Get());                          // the previous pen comes back
//   MoveToEx(dc, x1, y1, nullptr); LineTo(dc, x2, y2);
//
// Destruction runs in reverse order, so the selection is undone before the object is deleted.
#pragma once

#include <windows.h>

namespace vd {

template <class Handle>
class ScopedGdiObject {
 public:
  explicit ScopedGdiObject(Handle handle) : handle_(handle) {}
  ~ScopedGdiObject() {
    if (handle_) DeleteObject(handle_);
  }
  ScopedGdiObject(const ScopedGdiObject&) = delete;
  ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  Handle handle_;
};

// Selects an object into a surface and selects the one it replaced back on exit.
class ScopedSelection {
 public:
  ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~ScopedSelection() {
    if (previous_) SelectObject(dc_, previous_);
  }
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A memory surface compatible with another, deleted on exit.
class ScopedMemoryDc {
 public:
  explicit ScopedMemoryDc(HDC like) : dc_(CreateCompatibleDC(like)) {}
  ~ScopedMemoryDc() {
    if (dc_) DeleteDC(dc_);
  }
  ScopedMemoryDc(const ScopedMemoryDc&) = delete;
  ScopedMemoryDc& operator=(const ScopedMemoryDc&) = delete;
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_;
};

}  // namespace vd
