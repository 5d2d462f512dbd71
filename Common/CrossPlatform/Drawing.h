// Drawing a device-independent bitmap block onto a surface (stretched, colour-on-colour).
#pragma once

#include <cstdint>

namespace vd {

void StretchPixels(void* deviceContext, int x, int y, int width, int height, int sourceWidth, int sourceHeight,
                   const uint8_t* infoHeader, const uint8_t* pixels);

}  // namespace vd
