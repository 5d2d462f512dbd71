// Picture files into pixel buffers and back out: the placeholder picture shown for a file
// that cannot be loaded, and the result codes of LoadFile.
#pragma once

#include "Common/CDib/PixelBuffer.h"

namespace vd {

// The module's bitmap of the letters PIC in a crossed circle, 160 × 120, one bit per pixel.
constexpr int kPlaceholderBitmap = 133;

// What LoadFile answers.
enum LoadResult {
  kLoadFailed = 0,       // nothing usable was loaded (the user was told why)
  kLoadedPicture = 1,    // the picture was loaded
  kLoadedPlaceholder = 2 // the placeholder was loaded in its place
};

// Formats of SaveFile and WriteStream: 1 writes a Targa picture, 2 writes nothing.
enum PictureFormat { kFormatTarga = 1, kFormatNone = 2 };

// Loads a monochrome bitmap resource of the module into buffer as a 24-bit picture of
// black and white pixels.
bool LoadResourceBitmap(PixelBuffer& buffer, int resourceId);

}  // namespace vd
