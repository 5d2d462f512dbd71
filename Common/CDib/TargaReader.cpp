// Truevision Targa files, uncompressed. The format has no signature: it is what a file is
// taken for when nothing else matches, so the header is checked for sense before anything.
#include <cstring>

#include "Common/CDib/ReaderSupport.h"
#include "Common/CDib/Readers.h"
#include "Common/CrossPlatform/ByteCursor.h"

namespace vd {

namespace {

constexpr size_t kHeaderBytes = 18;
constexpr size_t kIdLengthAt = 0;
constexpr size_t kImageTypeAt = 2;
constexpr size_t kMapLengthAt = 5;
constexpr size_t kMapEntryBitsAt = 7;
constexpr size_t kWidthAt = 12;
constexpr size_t kDepthAt = 16;
constexpr size_t kDescriptorAt = 17;
constexpr int kLastUncompressedType = 3;
constexpr uint8_t kTopLeftOrigin = 0x20;

}  // namespace

int ReadTarga(PixelBuffer& buffer, PictureStream& stream) {
  if (!buffer.HasHeader()) return kPictureNoHeader;
  const int64_t fileLength = stream.Length();
  if (fileLength < 0 || !stream.SetPosition(0, PictureStream::kFromStart)) return kPictureDamaged;

  uint8_t header[kHeaderBytes];
  if (!ReadExactly(stream, header, long(sizeof header))) return kPictureDamaged;
  ByteReader h(header, sizeof header);
  const unsigned idLength = header[kIdLengthAt];
  const int imageType = header[kImageTypeAt];
  h.Seek(kMapLengthAt);
  const unsigned mapLength = h.U16();
  const unsigned mapEntryBits = header[kMapEntryBitsAt];
  h.Seek(kWidthAt);
  const int width = h.U16();
  const int height = h.U16();
  const int depth = header[kDepthAt];
  const uint8_t descriptor = header[kDescriptorAt];

  if (depth < 8 || depth > 32 || width == 0 || height == 0) return kPictureDamaged;
  if (imageType > kLastUncompressedType) return kPictureUnsupportedCompression;
  if (width > PixelBuffer::kMaxSize || height > PixelBuffer::kMaxSize) return kPictureTooLarge;
  // 15-bit pixels are 5-5-5 words like 16-bit ones; other odd depths have no buffer layout.
  const int bits = depth == 15 ? 16 : depth;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return kPictureDamaged;
  if (!buffer.Create(width, height, bits)) return kPictureNoMemory;

  // The identification field and the colour map are skipped; an 8-bit picture keeps the grey
  // ramp of Create. Map entries occupy whole bytes (15-bit entries take two).
  const int64_t mapBytes = int64_t(mapLength) * ((mapEntryBits + 7) / 8);
  if (!SeekWithin(stream, int64_t(kHeaderBytes) + idLength + mapBytes, fileLength)) return kPictureDamaged;

  const long rowLength = long(width) * (bits / 8);
  for (int i = 0; i < height; ++i) {
    uint8_t* row = buffer.Row(i);
    std::memset(row, 0, size_t(rowLength));
    if (stream.Read(row, rowLength) < rowLength) buffer.cutShort = true;
  }
  // The right-to-left bit is ignored.
  if (descriptor & kTopLeftOrigin) FlipRows(buffer);
  return kPictureOk;
}

}  // namespace vd
