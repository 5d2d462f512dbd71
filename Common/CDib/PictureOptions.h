// The picture options a show applies once to its working picture. Each works in place on a
// 24- or 32-bit buffer, changes blue, green and red and leaves alpha alone; other depths are
// left as they are.
#pragma once

#include <cstdint>

#include "Common/CDib/PixelBuffer.h"

namespace vd {

// One in-place pass of the 3 × 3 kernel (1 2 1 / 2 4 2 / 1 2 1) ÷ 16; the outermost rows and
// columns keep their values.
void BlurPicture(PixelBuffer& buffer);
// A monochrome picture in the hue and saturation of colour that keeps each pixel's lightness.
void TintPicture(PixelBuffer& buffer, int32_t colour);
// Contrast and brightness 0..100, 50 neutral: contrast scales the distance from 128,
// brightness adds or takes away up to 92.
void AdjustContrastBrightness(PixelBuffer& buffer, int contrast, int brightness);
// When any value lies outside 18..234, squeezes every value into 15..234; a picture already
// within that range is left unchanged.
void MakeVideoSafe(PixelBuffer& buffer);

}  // namespace vd
