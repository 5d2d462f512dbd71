/*
 * Helpers that picture readers use to decode numbers and packed rows, rearrange a loaded buffer
 * and move through a stream. The decoding functions work on plain memory and keep no state, while
 * the stream functions turn short reads and offsets out of range into a plain false. FlipRows and
 * SwapRedBlue work in place, and calling either twice restores the picture.
 */
#include "Common/CDib/ReaderSupport.h"

#include <algorithm>
#include <cstring>

namespace vd {

uint32_t ReadInteger(const uint8_t* bytes, size_t length, bool bigEndian) {
  length = std::min<size_t>(length, 4);
  uint32_t value = 0;
  for (size_t i = 0; i < length; ++i) {
    // The most significant byte is taken first in both orders: little-endian 34 12 takes 12, then
    // 34, giving 0x1234.
    uint32_t byte = bigEndian ? bytes[i] : bytes[length - 1 - i];
    value = (value << 8) | byte;
  }
  return value;
}

size_t UnpackBits(uint8_t* output, const uint8_t* input, size_t inputLength, size_t outputLimit) {
  size_t in = 0;
  size_t out = 0;
  while (in < inputLength && out < outputLimit) {
    // The control byte is signed: 02 copies the next three bytes, and FE (-2) repeats the next
    // byte 1 + 2 = 3 times. -128 produces nothing and takes no data byte.
    int n = int8_t(input[in++]);
    if (n == -128) continue;
    if (n >= 0) {
      size_t count = std::min({size_t(n) + 1, inputLength - in, outputLimit - out});
      std::memcpy(output + out, input + in, count);
      in += count;
      out += count;
      // A shortened copy means that the input has run out or the output is full, so nothing can
      // follow.
      if (count < size_t(n) + 1) break;
    } else {
      if (in >= inputLength) break;
      size_t count = std::min(size_t(1 - n), outputLimit - out);
      std::memset(output + out, input[in++], count);
      out += count;
    }
  }
  return out;
}

void FlipRows(PixelBuffer& buffer) {
  const int height = buffer.Height();
  const size_t rowBytes = buffer.RowBytes();
  // Rows are exchanged through a small block with whole-block copies, not byte by byte.
  uint8_t block[4096];
  // Stopping at half the height keeps pairs from being swapped back; with an odd height the middle
  // row stays put.
  for (int i = 0; i < height / 2; ++i) {
    uint8_t* low = buffer.Row(i);
    uint8_t* high = buffer.Row(height - 1 - i);
    for (size_t at = 0; at < rowBytes; at += sizeof block) {
      const size_t n = std::min(sizeof block, rowBytes - at);
      std::memcpy(block, low + at, n);
      std::memcpy(low + at, high + at, n);
      std::memcpy(high + at, block, n);
    }
  }
}

void SwapRedBlue(PixelBuffer& buffer) {
  const int step = buffer.BytesPerPixel();
  if (!buffer.HasHeader() || step < 3) return;
  const size_t width = size_t(buffer.Width());
  for (int i = 0; i < buffer.Height(); ++i) {
    uint8_t* p = buffer.Row(i);
    for (size_t x = 0; x < width; ++x, p += step) std::swap(p[0], p[2]);
  }
}

bool ReadExactly(PictureStream& stream, void* buffer, long count) {
  return stream.Read(buffer, count) == count;
}

bool SeekWithin(PictureStream& stream, int64_t offset, int64_t fileLength) {
  // Checked while still 64 bits wide, before the cast to long could change the value.
  if (offset < 0 || offset > fileLength) return false;
  return stream.SetPosition(long(offset), PictureStream::kFromStart);
}

}  // namespace vd
