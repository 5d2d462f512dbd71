// Baseline TIFF files of either byte order: uncompressed, interleaved 8-bit samples, in one
// strip or several. The directory is read from a fixed window of the file.
#include <algorithm>
#include <vector>

#include "Common/CDib/ReaderSupport.h"
#include "Common/CDib/Readers.h"

namespace vd {

namespace {

constexpr size_t kWindowBytes = 4096;
constexpr size_t kEntryBytes = 12;
constexpr int kTypeShort = 3;
constexpr int kTypeLong = 4;
// White is zero, black is zero, RGB: the schemes whose samples are grey levels or colours.
constexpr int64_t kLastGreyOrColourPhotometric = 2;

enum Tag {
  kImageWidth = 256,
  kImageLength = 257,
  kCompression = 259,
  kStripOffsets = 273,
  kSamplesPerPixel = 277,
  kRowsPerStrip = 278,
  kPhotometric = 262,
  kBitsPerSample = 258,
  kPlanarConfiguration = 284,
  kTileWidth = 322,
};

struct Layout {
  int64_t width = 32;
  int64_t height = 32;
  int64_t samples = 3;
  int64_t stripCount = 1;
  int64_t stripOffset = 1;   // the single strip, or the file offset of the offsets array
  size_t offsetBytes = 2;    // width of one entry of the offsets array
  int64_t rowsPerStrip = 8192;
  bool samplesGiven = false;
  int64_t photometric = 2;
  uint32_t bitsCount = 0;   // BitsPerSample: how many values, and the first or their offset
  uint32_t bitsValue = 8;
  bool planar = false;      // colour planes stored apart
  bool tiled = false;
};

// Reads rows of the picture from the current position into buffer rows first, first + 1, ...
// while fewer than count; stops at the first read that returns nothing. Answers how many rows
// the file filled whole.
int64_t ReadRows(PixelBuffer& buffer, PictureStream& stream, int64_t first, int64_t count, long rowLength) {
  for (int64_t i = 0; i < count; ++i) {
    const long got = stream.Read(buffer.Row(int(first + i)), rowLength);
    if (got < rowLength) return i;
  }
  return count;
}

}  // namespace

int ReadTiff(PixelBuffer& buffer, PictureStream& stream) {
  if (!buffer.HasHeader()) return kPictureNoHeader;
  const int64_t fileLength = stream.Length();
  if (fileLength < 0 || !stream.SetPosition(0, PictureStream::kFromStart)) return kPictureDamaged;

  std::vector<uint8_t> window;
  try {
    window.resize(kWindowBytes);
  } catch (const std::bad_alloc&) {
    return kPictureNoMemory;
  }
  const uint8_t* w = window.data();
  long got = stream.Read(window.data(), long(kWindowBytes));
  if (got < 8) return kPictureDamaged;

  bool big;
  if (w[0] == 'I' && w[1] == 'I' && w[2] == 42) big = false;
  else if (w[0] == 'M' && w[1] == 'M' && w[3] == 42) big = true;
  else return kPictureDamaged;

  // The directory must lie wholly inside the bytes actually read into the window.
  const int64_t directoryOffset = ReadInteger(w + 4, 4, big);
  size_t at = size_t(directoryOffset);
  size_t valid = size_t(got);
  if (directoryOffset > int64_t(kWindowBytes) - 1) {
    if (!SeekWithin(stream, directoryOffset, fileLength)) return kPictureDamaged;
    got = stream.Read(window.data(), long(kWindowBytes));
    if (got < 0) return kPictureDamaged;
    at = 0;
    valid = size_t(got);
  }
  if (at + 2 > valid) return kPictureDamaged;
  const size_t entries = ReadInteger(w + at, 2, big);
  if (at + 2 + entries * kEntryBytes > valid) return kPictureDamaged;

  Layout layout;
  for (size_t e = 0; e < entries; ++e) {
    const size_t entryAt = at + 2 + e * kEntryBytes;
    const uint8_t* entry = w + entryAt;
    const uint32_t tag = ReadInteger(entry, 2, big);
    const int type = int(ReadInteger(entry + 2, 2, big));
    const uint32_t count = ReadInteger(entry + 4, 4, big);
    const uint32_t value = ReadInteger(entry + 8, type == kTypeLong ? 4 : 2, big);
    switch (tag) {
      case kImageWidth:
        if (value > uint32_t(PixelBuffer::kMaxSize)) return kPictureTooLarge;
        layout.width = value;
        break;
      case kImageLength:
        if (value > uint32_t(PixelBuffer::kMaxSize)) return kPictureTooLarge;
        layout.height = value;
        break;
      case kCompression:
        if (value != 1) return kPictureUnsupportedCompression;
        break;
      case kStripOffsets:
        layout.stripCount = count;
        layout.offsetBytes = type == kTypeShort ? 2 : 4;
        if (count * uint64_t(layout.offsetBytes) <= 4 && count > 1) {
          // A short array sits in the entry itself; its place in the file is known.
          layout.stripOffset = (directoryOffset > int64_t(kWindowBytes) - 1 ? directoryOffset : 0) +
                               int64_t(entryAt) + 8;
        } else {
          layout.stripOffset = value;
        }
        break;
      case kSamplesPerPixel: layout.samples = value; layout.samplesGiven = true; break;
      case kPhotometric: layout.photometric = value; break;
      case kRowsPerStrip: layout.rowsPerStrip = value; break;
      case kBitsPerSample:
        layout.bitsCount = count;
        layout.bitsValue = count > 2 ? uint32_t(ReadInteger(entry + 8, 4, big)) : value;
        break;
      case kPlanarConfiguration: layout.planar = value == 2; break;
      case kTileWidth: layout.tiled = true; break;
      default: break;
    }
  }

  // Grey and palette pictures leave out the tag: one sample is the format's own default.
  if (!layout.samplesGiven && layout.photometric != 2) layout.samples = 1;
  // Samples are 8 bits each; one to four of them fill a buffer pixel of 8 to 32 bits.
  // A picture of no pixels is one no buffer can be made for, as with every reader.
  if (layout.width == 0 || layout.height == 0) return kPictureNoMemory;
  if (layout.samples == 0) return kPictureDamaged;
  if (layout.samples > 4) return kPictureUnsupportedCompression;
  // Samples of other than 8 bits, colour planes stored apart and tiles are read as no
  // picture at all would be: refused as a scheme this reader does not support.
  if (layout.tiled || (layout.planar && layout.samples > 1)) return kPictureUnsupportedCompression;
  if (layout.bitsCount > 2) {
    uint8_t first[2];
    if (!SeekWithin(stream, layout.bitsValue, fileLength) || stream.Read(first, 2) != 2) return kPictureDamaged;
    layout.bitsValue = uint32_t(ReadInteger(first, 2, big));
  }
  if (layout.bitsCount > 0 && layout.bitsValue != 8) return kPictureUnsupportedCompression;
  // A black-and-white picture leaves out BitsPerSample, whose default is one bit: read as
  // bytes its rows would fill an eighth of the picture with noise.
  if (layout.bitsCount == 0 && layout.samples == 1 && (layout.photometric == 0 || layout.photometric == 1))
    return kPictureUnsupportedCompression;
  // Grey with alpha (two samples) would fill a 16-bit buffer, which holds 5-5-5 colours.
  if (layout.samples == 2) return kPictureUnsupportedCompression;
  // Palette indices, inks (CMYK), YCbCr and L*a*b* samples are no grey levels or red, green and
  // blue: taken as such they load in false colours.
  if (layout.photometric > kLastGreyOrColourPhotometric) return kPictureUnsupportedCompression;
  const int bits = int(layout.samples * 8);
  if (!buffer.Create(int(layout.width), int(layout.height), bits)) return kPictureNoMemory;
  const long rowLength = long(layout.width * layout.samples);
  int64_t filled = 0;

  if (layout.stripCount == 1) {
    if (layout.stripOffset >= fileLength || !SeekWithin(stream, layout.stripOffset, fileLength))
      return kPictureDamaged;
    filled = ReadRows(buffer, stream, 0, layout.height, rowLength);
  } else if (layout.stripCount > 1 && layout.rowsPerStrip > 0) {
    const int64_t arrayAt = layout.stripOffset;
    if (arrayAt >= fileLength) return kPictureDamaged;
    for (int64_t s = 0; s < layout.stripCount; ++s) {
      const int64_t firstRow = s * layout.rowsPerStrip;
      if (firstRow >= layout.height) break;
      // An offsets array cut short by the end of the file ends the picture there.
      uint8_t entry[4];
      const int64_t entryAt = arrayAt + s * int64_t(layout.offsetBytes);
      if (entryAt + int64_t(layout.offsetBytes) > fileLength) break;
      if (!SeekWithin(stream, entryAt, fileLength)) return kPictureDamaged;
      if (stream.Read(entry, long(layout.offsetBytes)) < long(layout.offsetBytes)) break;
      const int64_t stripAt = ReadInteger(entry, layout.offsetBytes, big);
      if (stripAt >= fileLength || !SeekWithin(stream, stripAt, fileLength)) return kPictureDamaged;
      const int64_t rows = std::min(layout.rowsPerStrip, layout.height - firstRow);
      filled += ReadRows(buffer, stream, firstRow, rows, rowLength);
    }
  }
  // Rows the file ran out of before the picture's last keep the zeros of Create.
  if (filled < layout.height) buffer.cutShort = true;

  window.clear();
  SwapRedBlue(buffer);
  FlipRows(buffer);
  return kPictureOk;
}

}  // namespace vd
