// Photoshop documents (big-endian): the flattened picture after the header, the colour-mode
// data, the image resources and the layers, stored raw or run-length encoded one channel
// after the other, each channel's rows top-down.
#include <algorithm>
#include <vector>

#include "Common/CDib/ReaderSupport.h"
#include "Common/CDib/Readers.h"
#include "Common/CrossPlatform/ByteCursor.h"

namespace vd {

namespace {

constexpr size_t kHeaderBytes = 30;
constexpr size_t kChannelsAt = 12;
constexpr size_t kColorModeDataBytes = 1536;  // room for an indexed file's 768-byte palette
constexpr int kChannelsRead = 4;

enum ColorMode { kBitmap = 0, kGreyscale = 1, kIndexed = 2, kRgb = 3 };
enum Compression { kRaw = 0, kRunLength = 1 };

// Reads a 4-byte section length and moves past the section.
bool SkipSection(PictureStream& stream, int64_t fileLength) {
  uint8_t length[4];
  if (!ReadExactly(stream, length, 4)) return false;
  const long here = stream.Position();
  return here >= 0 && SeekWithin(stream, int64_t(here) + LoadBE32(length), fileLength);
}

// Stores column x's sample of channel k into the pixel p.
inline void StoreSample(uint8_t* p, int mode, int k, uint8_t sample, const uint8_t* palette) {
  switch (mode) {
    case kGreyscale: p[0] = p[1] = p[2] = sample; break;
    case kIndexed:
      p[0] = palette[512 + sample];
      p[1] = palette[256 + sample];
      p[2] = palette[sample];
      break;
    default: p[k < 3 ? 2 - k : 3] = sample; break;
  }
}

}  // namespace

int ReadPhotoshop(PixelBuffer& buffer, PictureStream& stream) {
  if (!buffer.HasHeader()) return kPictureNoHeader;
  const int64_t fileLength = stream.Length();
  if (fileLength < 0 || !stream.SetPosition(0, PictureStream::kFromStart)) return kPictureDamaged;

  std::vector<uint8_t> palette;
  try {
    palette.assign(kColorModeDataBytes, 0);
  } catch (const std::bad_alloc&) {
    return kPictureNoMemory;
  }
  uint8_t header[kHeaderBytes];
  if (!ReadExactly(stream, header, long(sizeof header))) return kPictureDamaged;
  ByteReader h(header, sizeof header, true);
  h.Seek(kChannelsAt);
  const int channels = h.U16();
  const uint32_t height = h.U32();
  const uint32_t width = h.U32();
  const int depth = h.U16();
  const int mode = h.U16();
  const uint32_t colorModeBytes = h.U32();

  if (mode > kRgb) return kPictureDamaged;
  // Without a channel there are no pixels at all, only a black picture to pass for one.
  if (channels == 0) return kPictureDamaged;
  if (height > uint32_t(PixelBuffer::kMaxSize) || width > uint32_t(PixelBuffer::kMaxSize)) return kPictureTooLarge;
  if (colorModeBytes > kColorModeDataBytes) return kPictureDamaged;
  if (colorModeBytes && !ReadExactly(stream, palette.data(), long(colorModeBytes))) return kPictureDamaged;
  if (!SkipSection(stream, fileLength)) return kPictureDamaged;  // image resources
  if (!SkipSection(stream, fileLength)) return kPictureDamaged;  // layers and masks
  uint8_t compressionBytes[2];
  if (!ReadExactly(stream, compressionBytes, 2)) return kPictureDamaged;
  const int compression = LoadBE16(compressionBytes);
  // Zip-compressed pictures are not read.
  if (compression > kRunLength) return kPictureUnsupportedCompression;
  // A picture of no pixels is one no buffer can be made for, as with every reader.
  if (width == 0 || height == 0) return kPictureNoMemory;
  // Samples are whole bytes except in bitmap mode, which stores nothing anyway.
  const int sampleBytes = depth / 8;
  if (mode != kBitmap) {
    if (depth < 8) return kPictureTooFewBits;
    // 32-bit samples are floating point: their bytes are no grey or colour levels.
    if (depth == 32) return kPictureUnsupportedCompression;
    if (depth != 8 && depth != 16) return kPictureDamaged;
  }
  if (!buffer.Create(int(width), int(height), channels >= 4 ? 32 : 24)) return kPictureNoMemory;

  const int used = std::min(channels, kChannelsRead);
  const size_t rowLength = size_t(width) * size_t(sampleBytes);
  std::vector<uint16_t> counts;
  if (compression == kRunLength) {
    // The table of row byte counts covers every channel; only the channels read are kept.
    const int64_t tableBytes = int64_t(channels) * height * 2;
    const long here = stream.Position();
    if (here < 0 || int64_t(here) + tableBytes > fileLength) return kPictureDamaged;
    std::vector<uint8_t> table(size_t(used) * height * 2);
    if (!ReadExactly(stream, table.data(), long(table.size()))) return kPictureDamaged;
    counts.resize(size_t(used) * height);
    for (size_t i = 0; i < counts.size(); ++i) counts[i] = LoadBE16(&table[i * 2]);
    if (!SeekWithin(stream, int64_t(here) + tableBytes, fileLength)) return kPictureDamaged;
    // A channel's run-length data never exceeds one and a half times its raw size.
    const int64_t channelLimit = (3 * int64_t(height) * width * depth / 8) / 2;
    for (int k = 0; k < used; ++k) {
      int64_t sum = 0;
      for (uint32_t m = 0; m < height; ++m) sum += counts[size_t(k) * height + m];
      if (sum > channelLimit) return kPictureDamaged;
    }
  }
  if (mode == kBitmap) return kPictureOk;  // stays black

  std::vector<uint8_t> row(rowLength);
  std::vector<uint8_t> packed(compression == kRunLength ? 0xFFFF : 0);
  const int pixelBytes = buffer.BytesPerPixel();
  // Greyscale and indexed pictures are made from the first channel alone.
  const int stored = mode == kRgb ? used : std::min(used, 1);
  for (int k = 0; k < stored; ++k) {
    for (uint32_t m = 0; m < height; ++m) {
      size_t produced;
      if (compression == kRunLength) {
        const long want = counts[size_t(k) * height + m];
        const long got = stream.Read(packed.data(), want);
        if (got < want) buffer.cutShort = true;
        produced = UnpackBits(row.data(), packed.data(), got > 0 ? size_t(got) : 0, rowLength);
      } else {
        const long got = stream.Read(row.data(), long(rowLength));
        if (got < long(rowLength)) buffer.cutShort = true;
        produced = got > 0 ? size_t(got) : 0;
      }
      // Columns the file did not supply keep what they have.
      const size_t columns = std::min<size_t>(width, (produced + sampleBytes - 1) / sampleBytes);
      uint8_t* p = buffer.Row(int(height - 1 - m));
      for (size_t x = 0; x < columns; ++x, p += pixelBytes)
        StoreSample(p, mode, k, row[x * sampleBytes], palette.data());
    }
  }
  return kPictureOk;
}

}  // namespace vd
