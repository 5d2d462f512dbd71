/*
 * Keeps pixel surfaces in ordinary memory and records which one is current. TakeSurface lends out
 * a window's own surface and GiveBackSurface counts it back in, while a MemorySurface owns a
 * separate one on the heap. Neither of them selects the surface: SetCurrentSurface must be given
 * the handle before SetOrigin or drawing through CurrentSurface can reach it.
 */
#include "Common/CrossPlatform/Surface.h"

#include "Common/CrossPlatform/Window.h"
#include "Common/CrossPlatform/native/HeadlessWindows.h"

namespace vd {

namespace headless {
// Keeps the overlapping top-left part and leaves new area white. Pixels are copied one by one
// because the row length changes: pixel (1, 2) sits at index 9 when the width is 4 and at 13 when
// it is 6.
void HeadlessSurface::Resize(int w, int h) {
  w = w < 0 ? 0 : w;
  h = h < 0 ? 0 : h;
  if (w == width && h == height) return;
  std::vector<uint32_t> next(size_t(w) * size_t(h), 0xFFFFFF);
  for (int y = 0; y < h && y < height; ++y)
    for (int x = 0; x < w && x < width; ++x) next[size_t(y) * size_t(w) + size_t(x)] = pixels[size_t(y) * size_t(width) + size_t(x)];
  pixels.swap(next);
  // The size changes only after the copy, which still needs the old width to find its source rows.
  width = w;
  height = h;
}

void HeadlessSurface::ResetState() {
  originX = originY = 0;
  inverting = false;
  font = nullptr;
  textBackground = 0xFFFFFF;
  backgroundMode = 2;
}
}  // namespace headless

namespace {
SurfaceHandle g_current = nullptr;
}

void SetCurrentSurface(SurfaceHandle surface) { g_current = surface; }
SurfaceHandle CurrentSurface() { return g_current; }

void SetOrigin(int x, int y) {
  if (auto* s = headless::HeadlessSurface::From(g_current)) {
    s->originX = x;
    s->originY = y;
  }
}

SurfaceHandle TakeSurface(const WindowBase& window) {
  headless::HeadlessWindow* w = headless::Find(window.Handle());
  if (!w || w->destroyed || w->isEdit) return nullptr;
  // A surface taken afresh starts from the default state, as the platform's does; a nested
  // take of the same surface shares it.
  if (w->surfaceTakes++ == 0) w->surface.ResetState();
  return &w->surface;
}

void GiveBackSurface(const WindowBase& window, SurfaceHandle surface) {
  headless::HeadlessWindow* w = headless::Find(window.Handle());
  // A handle that is not this window's surface leaves the count alone, and the count stops at
  // zero.
  if (w && surface == &w->surface && w->surfaceTakes > 0) --w->surfaceTakes;
}

MemorySurface::~MemorySurface() { Release(); }

void MemorySurface::Release() {
  delete static_cast<headless::HeadlessSurface*>(impl_);
  impl_ = handle_ = nullptr;
  width_ = height_ = 0;
}

// The old surface goes first, so a refused size leaves the object empty. Sides of 1 to 8192 are
// accepted.
bool MemorySurface::Create(int width, int height) {
  Release();
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
  auto* s = new headless::HeadlessSurface;
  s->Resize(width, height);
  impl_ = handle_ = s;
  width_ = width;
  height_ = height;
  return true;
}

bool MemorySurface::ReadPixels(std::vector<uint32_t>& out) const {
  auto* s = static_cast<headless::HeadlessSurface*>(impl_);
  if (!s) return false;
  out = s->pixels;
  return true;
}

void MemorySurface::Clear(uint32_t rgb) {
  if (auto* s = static_cast<headless::HeadlessSurface*>(impl_)) s->pixels.assign(s->pixels.size(), rgb & 0xFFFFFF);
}

}  // namespace vd
