// What the picture-reader fuzz targets share: the input bytes as a stream, and a buffer that
// keeps each run small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"

namespace vdfuzz {

// Refuses pictures of more than 4 MB of pixels as if memory ran out. Clearing a 256 MB
// buffer for every input of a few bytes would slow the fuzzer a thousandfold, and the reading
// paths are the same at any size (the tests load the largest sizes).
class FuzzBuffer : public vd::PixelBuffer {
 public:
  static constexpr size_t kMaxPixelBytes = size_t(4) << 20;

  FuzzBuffer() : PixelBuffer(16, 16, 8) {}
  bool Create(int width, int height, int bits) override {
    if (width > 0 && height > 0 && RowBytesFor(width, bits) * size_t(height) > kMaxPixelBytes) return false;
    return PixelBuffer::Create(width, height, bits);
  }
};

using Reader = int (*)(vd::PixelBuffer&, vd::PictureStream&);

inline int RunReader(Reader reader, const uint8_t* data, size_t size) {
  vd::PictureStream stream;
  if (!stream.OpenBytes(data, size)) return 0;
  FuzzBuffer buffer;
  int code = reader(buffer, stream);
  // Every answer is one of the reader result codes.
  if (code < vd::kPictureOk || code > vd::kPictureNoMemory) std::abort();
  return 0;
}

}  // namespace vdfuzz
