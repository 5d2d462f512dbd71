/*
 * Supplies device contexts for windows and for 32-bit off-screen bitmaps, and keeps the one
 * current surface that drawing goes to. Making a surface current transfers no ownership: whoever
 * took it from a window must give it back. MemorySurface owns its device context and bitmap as a
 * pair and exposes the pixels as top-down rows.
 */
#include <windows.h>

#include <cstring>

#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Window.h"

namespace vd {

namespace {
SurfaceHandle g_current = nullptr;

struct MemoryDc {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  uint32_t* bits = nullptr;
};
}  // namespace

void SetCurrentSurface(SurfaceHandle surface) { g_current = surface; }
SurfaceHandle CurrentSurface() { return g_current; }

void SetOrigin(int x, int y) {
  // The logical point (x, y) lands on the surface's top left corner, so an origin of (10, 0)
  // shifts later drawing 10 pixels to the left.
  if (g_current) SetWindowOrgEx(static_cast<HDC>(g_current), x, y, nullptr);
}

SurfaceHandle TakeSurface(const WindowBase& window) {
  // Without a window of its own there is nothing to draw on (never the whole screen).
  if (!window.Handle()) return nullptr;
  return GetDC(static_cast<HWND>(window.Handle()));
}

void GiveBackSurface(const WindowBase& window, SurfaceHandle surface) {
  if (window.Handle() && surface) ReleaseDC(static_cast<HWND>(window.Handle()), static_cast<HDC>(surface));
}

MemorySurface::~MemorySurface() { Release(); }

void MemorySurface::Release() {
  if (auto* m = static_cast<MemoryDc*>(impl_)) {
    // GDI can't delete a bitmap that is still selected into a device context, so the original one
    // goes back first.
    SelectObject(m->dc, m->previous);
    DeleteObject(m->bitmap);
    DeleteDC(m->dc);
    delete m;
  }
  impl_ = handle_ = nullptr;
  width_ = height_ = 0;
}

bool MemorySurface::Create(int width, int height) {
  Release();
  // The limit keeps the pixel block at 8192 * 8192 * 4 bytes, 256 MB, at most.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
  BITMAPINFO bi;
  std::memset(&bi, 0, sizeof bi);
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  auto* m = new MemoryDc;
  m->dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  m->bitmap = CreateDIBSection(m->dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!m->dc || !m->bitmap || !bits) {
    if (m->bitmap) DeleteObject(m->bitmap);
    if (m->dc) DeleteDC(m->dc);
    delete m;
    return false;
  }
  m->bits = static_cast<uint32_t*>(bits);
  m->previous = SelectObject(m->dc, m->bitmap);
  impl_ = m;
  handle_ = m->dc;
  width_ = width;
  height_ = height;
  Clear(0xFFFFFF);
  return true;
}

bool MemorySurface::ReadPixels(std::vector<uint32_t>& out) const {
  auto* m = static_cast<MemoryDc*>(impl_);
  if (!m) return false;
  // GDI may batch drawing calls; without the flush the bits could lack the latest ones.
  GdiFlush();
  out.assign(m->bits, m->bits + size_t(width_) * size_t(height_));
  // GDI doesn't maintain the top byte of a 32-bit pixel, so it is masked off to make pixels
  // comparable.
  for (uint32_t& p : out) p &= 0xFFFFFF;
  return true;
}

void MemorySurface::Clear(uint32_t rgb) {
  auto* m = static_cast<MemoryDc*>(impl_);
  if (!m) return;
  GdiFlush();
  for (size_t i = 0, n = size_t(width_) * size_t(height_); i < n; ++i) m->bits[i] = rgb & 0xFFFFFF;
}

}  // namespace vd
