// The picture file readers. Each reads one format from an open stream into a buffer and
// answers with a PictureResult code; each seeks to the start of the file itself.
#pragma once

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"

namespace vd {

int ReadBmp(PixelBuffer& buffer, PictureStream& stream);
int ReadTarga(PixelBuffer& buffer, PictureStream& stream);
int ReadTiff(PixelBuffer& buffer, PictureStream& stream);
int ReadPhotoshop(PixelBuffer& buffer, PictureStream& stream);

}  // namespace vd
