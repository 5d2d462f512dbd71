// Picture files into pixel buffers and back out: the placeholder picture shown for a file
// that cannot be loaded (LoadFile's result codes are in LoadResult.h).
#pragma once

#include "Common/CDib/LoadResult.h"
#include "Common/CDib/PixelBuffer.h"

namespace vd {

// The module's bitmap of the letters PIC in a crossed circle, 160 × 120, one bit per pixel.
constexpr int kPlaceholderBitmap = 133;

// Formats of SaveFile and WriteStream: 1 writes a Targa picture, 2 writes nothing.
enum PictureFormat { kFormatTarga = 1, kFormatNone = 2 };

// Loads a monochrome bitmap resource of the module into buffer as a 24-bit picture of
// black and white pixels.
bool LoadResourceBitmap(PixelBuffer& buffer, int resourceId);

}  // namespace vd
