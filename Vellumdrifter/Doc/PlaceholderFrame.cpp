#include "Common/CDib/PictureLoading.h"
#include "Vellumdrifter/Doc/Renderer.h"

namespace vd {

bool RenderPlaceholderFrame(PixelBuffer& output) {
  PixelBuffer placeholder(16, 16, 8);
  if (!LoadResourceBitmap(placeholder, kPlaceholderBitmap)) return false;
  return false;
}

}  // namespace vd
