// The one current drawing surface that every primitive draws on, the logical origin, and
// surfaces taken from windows or made in memory.
#pragma once

#include <cstdint>
#include <vector>

namespace vd {

class WindowBase;
using SurfaceHandle = void*;

void SetCurrentSurface(SurfaceHandle surface);
SurfaceHandle CurrentSurface();
// Logical point (x, y) appears at the surface's top-left corner.
void SetOrigin(int x, int y);

// A window's client surface, and giving it back. A window without a platform window gives
// none, and every primitive on no surface draws nothing.
SurfaceHandle TakeSurface(const WindowBase& window);
void GiveBackSurface(const WindowBase& window, SurfaceHandle surface);

// A window's surface for one scope: taken and made current on construction, given back on
// every way out, with the surface that was current before made current again.
//
//   ScopedSurface surface(pane);                   // take it, make it current
//   SetTextStyle(StandardFontHandle(FontSmall), -1, background_mode::kTransparent);
//   FillRect(kGrey, area);                         // ...draw; given back at the closing brace
//
// GiveBack() and Take() let a modal loop hand the surface to a dialog of its own and take it
// again afterwards. A window without a platform window gives no surface: nothing is drawn.
class ScopedSurface {
 public:
  explicit ScopedSurface(const WindowBase& window) : window_(window) { Take(); }
  ~ScopedSurface() { GiveBack(); }
  ScopedSurface(const ScopedSurface&) = delete;
  ScopedSurface& operator=(const ScopedSurface&) = delete;

  void Take() {
    if (taken_) return;
    taken_ = true;
    previous_ = CurrentSurface();
    handle_ = TakeSurface(window_);
    SetCurrentSurface(handle_);
  }
  void GiveBack() {
    if (!taken_) return;
    taken_ = false;
    SetCurrentSurface(previous_);
    if (handle_) GiveBackSurface(window_, handle_);
    handle_ = nullptr;
  }
  SurfaceHandle Handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  const WindowBase& window_;
  SurfaceHandle handle_ = nullptr;
  SurfaceHandle previous_ = nullptr;
  bool taken_ = false;
};

// An off-screen 32-bit surface (a DIB section in the plug-in).
class MemorySurface {
 public:
  MemorySurface() = default;
  ~MemorySurface();
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;

  bool Create(int width, int height);
  SurfaceHandle Handle() const { return handle_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Top-down rows of 0x00RRGGBB (the top byte cleared).
  bool ReadPixels(std::vector<uint32_t>& out) const;
  // Fills the whole surface with one 0x00RRGGBB value, ignoring the origin.
  void Clear(uint32_t rgb);

 private:
  void Release();
  SurfaceHandle handle_ = nullptr;
  void* impl_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace vd
