/*
 * Stretches a whole device-independent bitmap onto a device context; when shrinking, COLORONCOLOR
 * drops surplus rows and columns instead of blending them into their neighbours.
 */
#include "Common/CrossPlatform/Drawing.h"

#include <windows.h>

namespace vd {

void StretchPixels(void* deviceContext, int x, int y, int width, int height, int sourceWidth, int sourceHeight,
                   const uint8_t* infoHeader, const uint8_t* pixels) {
  HDC dc = static_cast<HDC>(deviceContext);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, x, y, width, height, 0, 0, sourceWidth, sourceHeight, pixels,
                reinterpret_cast<const BITMAPINFO*>(infoHeader), DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace vd
