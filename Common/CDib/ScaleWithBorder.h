// Scales a picture into a buffer with a border of one colour around it: how a loaded picture
// becomes the show's working picture, and how the placeholder fills a whole frame.
#pragma once

#include <cstdint>

#include "Common/CDib/PixelBuffer.h"

namespace vd {

// Fills all of target: a band of `border` pixels in colour (red in the low byte, green in the
// next, blue in the third) around the source scaled by nearest pixel into the inside. Any
// source depth goes to any target depth. False when there is no target or either buffer has
// never been created.
bool ScaleWithBorder(const PixelBuffer& source, PixelBuffer* target, int32_t colour, int border);

}  // namespace vd
