// The two samplers that fill rows of a 32-bit output buffer with the view of a source
// rectangle of a 24- or 32-bit picture: the axis-aligned one (area averaging, or nearest
// pixel in draft quality) and the rotating one (roll and two tilts; spread bilinear taps,
// or nearest pixel in draft quality).
//
// Source coordinates: x counts columns from the left edge, y rows from row 0 (the bottom
// row) upward; output pixels are sampled at their lower-left corners.
#pragma once

#include <cstdint>

#include "Common/CDib/PixelBuffer.h"

namespace vd {

struct SampleArgs {
  float x = 0, y = 0, w = 0, h = 0;
  float roll = 0, tiltY = 0, tiltX = 0;
  int part = 0;       // 0 all rows, 1 the first half of the rows, 2 the second half
  int quality = 100;  // 0..100
  int lineCode = 0;   // 1: sample half an output line further up
  int rowOffset = 0;  // first row of the second half past the middle row (0 or 1)
};

// Hands the call to SampleRotated when the source's useRotation flag is set. False (and
// nothing written) when the source has no header or scratch memory cannot be had.
bool SampleAxisAligned(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args);
bool SampleRotated(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args);

// The straightforward scalar forms that the fast samplers are held to, byte for byte.
bool SampleAxisAlignedReference(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args);
bool SampleRotatedReference(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args);

// Rows [first, last] that a part renders.
void PartRows(int part, int rows, int rowOffset, int& first, int& last);

}  // namespace vd
