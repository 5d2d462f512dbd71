#include "Common/CrossPlatform/Drawing.h"

namespace vd {

// The headless surfaces arrive with the window toolkit; until a surface exists there is
// nothing to draw on.
void StretchPixels(void* deviceContext, int x, int y, int width, int height, int sourceWidth, int sourceHeight,
                   const uint8_t* infoHeader, const uint8_t* pixels) {}

}  // namespace vd
