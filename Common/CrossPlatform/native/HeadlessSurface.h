// A headless drawing surface: 32-bit pixels in memory and the drawing state a device
// context carries (origin, draw mode, selected font, text background).
#pragma once

#include <cstdint>
#include <vector>

#include "Common/CrossPlatform/Fonts.h"

namespace vd::headless {

struct HeadlessSurface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // top-down rows of 0x00RRGGBB
  int originX = 0, originY = 0;
  bool inverting = false;
  FontHandle font = nullptr;
  uint32_t textBackground = 0xFFFFFF;  // 0x00BBGGRR
  int backgroundMode = 2;              // opaque

  void Resize(int w, int h);
  // The state a freshly taken surface starts with.
  void ResetState();
  static HeadlessSurface* From(void* handle) { return static_cast<HeadlessSurface*>(handle); }
};

// 0x00BBGGRR colour ⇄ 0x00RRGGBB pixel.
inline uint32_t PixelOfColor(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline uint32_t ColorOfPixel(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

}  // namespace vd::headless
