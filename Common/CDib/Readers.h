// The picture file readers. Each reads one format from an open stream into a buffer and
// answers with a PictureResult code; each seeks to the start of the file itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"

namespace vd {

int ReadBmp(PixelBuffer& buffer, PictureStream& stream);
int ReadTarga(PixelBuffer& buffer, PictureStream& stream);
int ReadTiff(PixelBuffer& buffer, PictureStream& stream);
int ReadPhotoshop(PixelBuffer& buffer, PictureStream& stream);

// JPEG pictures are decoded by the run-time JPEG library, whose unit sits above this one: it
// hands its reader to the loader here. Until it has, a JPEG file reads as kPictureDamaged,
// as it does when the library cannot be loaded. Answers the reader it replaces.
using PictureReader = int (*)(PixelBuffer& buffer, PictureStream& stream);
PictureReader SetJpegReader(PictureReader reader);

// TIFF files through libtiff: the loader's second try for those ReadTiff refuses as unsupported.
int ReadTiffLibrary(PixelBuffer& buffer, PictureStream& stream);

// PNG files through libpng.
constexpr size_t kPngSignatureBytes = 8;
bool IsPngSignature(const uint8_t* bytes, size_t length);
int ReadPng(PixelBuffer& buffer, PictureStream& stream);
// Whether PNG files can be read, for the picture file dialog's filter.
bool PngAvailable();

}  // namespace vd
