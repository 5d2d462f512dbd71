// Windows bitmap files: uncompressed rows, bottom-up and 4-byte aligned like the buffer's own,
// so the pixel data goes into the buffer in one read.
#include <algorithm>

#include "Common/CDib/ReaderSupport.h"
#include "Common/CDib/Readers.h"
#include "Common/CrossPlatform/ByteCursor.h"

namespace vd {

namespace {

// File header (14 bytes) and the information header that follows it.
constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kFileSizeAt = 2;
constexpr size_t kPixelOffsetAt = 10;
constexpr size_t kInfoSizeAt = 14;
constexpr size_t kWidthAt = 18;
constexpr size_t kBitCountAt = 28;
constexpr size_t kCompressionAt = 30;
constexpr size_t kColorTableBytes = 256 * 4;

}  // namespace

int ReadBmp(PixelBuffer& buffer, PictureStream& stream) {
  if (!buffer.HasHeader()) return kPictureNoHeader;
  const int64_t fileLength = stream.Length();
  if (fileLength < 0 || !stream.SetPosition(0, PictureStream::kFromStart)) return kPictureDamaged;

  uint8_t header[kFileHeaderBytes + kInfoHeaderBytes];
  if (!ReadExactly(stream, header, long(sizeof header))) return kPictureDamaged;
  ByteReader h(header, sizeof header);
  h.Seek(kFileSizeAt);
  const uint32_t fileSize = h.U32();
  h.Seek(kPixelOffsetAt);
  const uint32_t pixelOffset = h.U32();
  h.Seek(kInfoSizeAt);
  const uint32_t infoSize = h.U32();
  h.Seek(kWidthAt);
  const int32_t width = h.I32();
  const int32_t height = h.I32();  // follows the width
  h.Seek(kBitCountAt);
  const int bits = h.U16();
  h.Seek(kCompressionAt);
  const uint32_t compression = h.U32();

  if (compression != 0) return kPictureUnsupportedCompression;
  // An OS/2 bitmap's 12-byte header holds 16-bit sizes and no compression field: read as the
  // 40-byte header, its palette or pixels would pass for sizes and give a message that depends
  // on the picture's colours. It is a layout this reader does not read.
  if (infoSize < kInfoHeaderBytes) return kPictureUnsupportedCompression;
  // A negative height is a top-down file: its rows are turned upright once read.
  const bool topDown = height < 0;
  const int64_t rows = topDown ? -int64_t(height) : int64_t(height);
  if (width > PixelBuffer::kMaxSize || rows > PixelBuffer::kMaxSize) return kPictureTooLarge;
  if (bits < 8) return kPictureTooFewBits;
  // Depths the buffer cannot hold (48 or 64 bits, or not a bitmap at all) are a damaged file,
  // not a lack of memory.
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return kPictureDamaged;
  if (!buffer.Create(width, int(rows), bits)) return kPictureNoMemory;

  if (bits == 8) {
    // The colour table follows the information header, whatever that header's version.
    const int64_t tableAt = int64_t(kFileHeaderBytes) + std::max<uint32_t>(infoSize, kInfoHeaderBytes);
    if (!SeekWithin(stream, tableAt, fileLength)) return kPictureDamaged;
    stream.Read(buffer.ColorTable(), long(kColorTableBytes));
  }

  if (!SeekWithin(stream, pixelOffset, fileLength)) return kPictureDamaged;
  // Some writers leave the file size at 0: the pixel rows then run to the end of the file
  // (a picture of black rows read as a success would be no answer).
  const int64_t declared = int64_t(fileSize) > int64_t(pixelOffset) ? int64_t(fileSize) - int64_t(pixelOffset)
                                                                    : int64_t(fileLength) - int64_t(pixelOffset);
  const int64_t capacity = int64_t(buffer.RowBytes()) * buffer.Height();
  const int64_t count = std::clamp<int64_t>(declared, 0, capacity);
  const long got = stream.Read(buffer.Pixels(), long(count));
  // Only the last row's alignment bytes may be missing from a whole picture.
  const int64_t lastRowPadding = int64_t(buffer.RowBytes()) - int64_t(width) * (bits / 8);
  if (int64_t(got) < capacity - lastRowPadding) buffer.cutShort = true;
  if (topDown) FlipRows(buffer);
  return kPictureOk;
}

}  // namespace vd
