/*
 * Scales a built-in bitmap, without a border, into output as already sized; false when the
 * resource does not load.
 */
#include "Common/CDib/PictureLoading.h"
#include "Common/CDib/ScaleWithBorder.h"
#include "Vellumdrifter/Doc/Renderer.h"

namespace vd {

bool RenderPlaceholderFrame(PixelBuffer& output) {
  PixelBuffer placeholder(16, 16, 8);
  if (!LoadResourceBitmap(placeholder, kPlaceholderBitmap)) return false;
  ScaleWithBorder(placeholder, &output, 0, 0);
  return true;
}

}  // namespace vd
