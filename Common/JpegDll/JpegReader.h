// JPEG pictures through the run-time decoding library; the stream only supplies the path.
#pragma once

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"

namespace vd {

int ReadJpeg(PixelBuffer& buffer, PictureStream& stream);

// Makes ReadJpeg the picture loader's reader of JPEG files (the show does so when it is made).
void InstallJpegReader();

}  // namespace vd
