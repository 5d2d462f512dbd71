// Pieces shared by the picture file readers: integers of either byte order, PackBits
// run-length decoding, and the row flip and red-blue swap that turn a file's layout into the
// buffer's bottom-up blue-green-red one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"

namespace vd {

// An unsigned integer of length bytes (1 to 4; longer lengths read the first 4).
uint32_t ReadInteger(const uint8_t* bytes, size_t length, bool bigEndian);

// PackBits decoding of inputLength bytes into at most outputLimit bytes. A run that would
// cross the limit is cut there, and a run whose bytes are missing from the input stops the
// decoding. Returns the number of bytes produced.
size_t UnpackBits(uint8_t* output, const uint8_t* input, size_t inputLength, size_t outputLimit);

// Exchanges row i with row Height - 1 - i: a top-down file becomes bottom-up.
void FlipRows(PixelBuffer& buffer);

// Exchanges the first and third byte of every pixel of 3 or more bytes.
void SwapRedBlue(PixelBuffer& buffer);

// Reads exactly count bytes; false on a shorter read, a read error or a closed stream.
bool ReadExactly(PictureStream& stream, void* buffer, long count);

// Moves to offset, which must lie within the file's length (the end itself included). Streams
// differ in whether a seek past the end succeeds, so the readers never rely on it.
bool SeekWithin(PictureStream& stream, int64_t offset, int64_t fileLength);

}  // namespace vd
