// TIFF files the built-in reader does not support (compressed strips, 16-bit samples,
// separate planes, tiles, grey with alpha, palettes, fewer than 8 bits), read through libtiff
// and turned upright into 8 bits per sample. Grey pictures become 8-bit grey pictures, others
// 24 bits, or 32 when the file has alpha. Only the codecs the plug-in's own libtiff carries are
// accepted, so that a file reads the same in the plug-in and natively; CMYK and the layouts
// libtiff cannot turn into RGB stay refused. libtiff's messages are kept from the user.
#include <tiffio.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "Common/CDib/Readers.h"

namespace vd {

namespace {

struct TiffSession {
  PictureStream* stream;
  int64_t length;
  bool outOfMemory = false;
};

tmsize_t ReadProc(thandle_t handle, void* data, tmsize_t size) {
  auto* session = static_cast<TiffSession*>(handle);
  if (size < 0) return -1;
  const long count = size > tmsize_t(LONG_MAX) ? LONG_MAX : long(size);
  return tmsize_t(session->stream->Read(data, count));
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return -1; }

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* session = static_cast<TiffSession*>(handle);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = session->stream->Position();
  else if (whence == SEEK_END) base = session->length;
  else if (whence != SEEK_SET) return toff_t(-1);
  // Offsets are unsigned: one past the file, or one that wraps, is refused rather than tried.
  if (base < 0 || offset > uint64_t(session->length) || int64_t(offset) > session->length - base)
    return toff_t(-1);
  const int64_t target = base + int64_t(offset);
  if (target > LONG_MAX || !session->stream->SetPosition(long(target), PictureStream::kFromStart))
    return toff_t(-1);
  return toff_t(target);
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return toff_t(static_cast<TiffSession*>(handle)->length); }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// Messages are only looked at for running out of memory; nothing reaches stderr.
int OnError(TIFF*, void* user, const char*, const char* format, va_list args) {
  char text[256];
  std::vsnprintf(text, sizeof text, format, args);
  if (std::strstr(text, "memory") || std::strstr(text, "No space"))
    static_cast<TiffSession*>(user)->outOfMemory = true;
  return 1;
}
int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The codecs built into the plug-in's libtiff, and so the ones both builds read.
bool CodecCarried(uint16_t compression) {
  switch (compression) {
    case COMPRESSION_NONE:
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
    case COMPRESSION_PACKBITS:
    case COMPRESSION_NEXT:
    case COMPRESSION_THUNDERSCAN:
      return TIFFIsCODECConfigured(compression) != 0;
    default:
      return false;
  }
}

struct CloseTiff {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};

struct EndImage {
  void operator()(TIFFRGBAImage* image) const { TIFFRGBAImageEnd(image); }
};

// Reduces 16-bit samples to their high byte, as the other readers do, and keeps unassociated
// alpha apart from the colours instead of multiplying them by it: the buffer holds colours and
// alpha as the file has them.
void KeepSamplesAsStored(TIFFRGBAImage& image) {
  if (image.Bitdepth16To8) {
    for (uint32_t v = 0; v < 65536; ++v) image.Bitdepth16To8[v] = uint8_t(v >> 8);
  }
  if (image.UaToAa) {
    for (uint32_t a = 0; a < 256; ++a)
      for (uint32_t v = 0; v < 256; ++v) image.UaToAa[(a << 8) + v] = uint8_t(v);
  }
}

// The layout most scans and exports have, read strip by strip straight into the buffer:
// upright strips of interleaved 8- or 16-bit grey, RGB or RGB with alpha. Every other layout
// goes through libtiff's general conversion; both give the same pixels.
struct DirectLayout {
  int samples = 0;      // 1, 3 or 4; 0 when the file is not of this layout
  int sampleBytes = 0;  // 1 or 2
};

DirectLayout DirectLayoutOf(TIFF* tif) {
  uint16_t bits = 0, samples = 0, planar = 0, photometric = 0, orientation = 0;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
  if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) return {};
  if (TIFFIsTiled(tif) || (bits != 8 && bits != 16) || planar != PLANARCONFIG_CONTIG ||
      orientation != ORIENTATION_TOPLEFT)
    return {};
  const bool grey = photometric == PHOTOMETRIC_MINISBLACK && samples == 1;
  const bool colour = photometric == PHOTOMETRIC_RGB && (samples == 3 || samples == 4);
  if (!grey && !colour) return {};
  return {int(samples), bits / 8};
}

// Sample i of a row: 8-bit samples as they are, 16-bit ones (in the machine's byte order once
// libtiff has read them) by their high byte.
inline uint8_t SampleAt(const uint8_t* row, size_t i, int sampleBytes) {
  if (sampleBytes == 1) return row[i];
  uint16_t v;
  std::memcpy(&v, row + 2 * i, 2);
  return uint8_t(v >> 8);
}

// One row of 8-bit samples into buffer order: grey as it is, red and blue exchanged.
void CopyEightBitRow(uint8_t* to, const uint8_t* from, uint32_t width, size_t samples) {
  if (samples == 1) {
    std::memcpy(to, from, width);
  } else if (samples == 3) {
    for (uint32_t x = 0; x < width; ++x, from += 3, to += 3) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  } else {
    for (uint32_t x = 0; x < width; ++x, from += 4, to += 4) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      to[3] = from[3];
    }
  }
}

int ReadStrips(TIFF* tif, PixelBuffer& buffer, DirectLayout layout, TiffSession& session) {
  const uint32_t width = uint32_t(buffer.Width()), height = uint32_t(buffer.Height());
  uint32_t rowsPerStrip = 0;
  TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  if (rowsPerStrip == 0 || rowsPerStrip > height) rowsPerStrip = height;
  const size_t samples = size_t(layout.samples);
  const size_t rowLength = size_t(width) * samples * size_t(layout.sampleBytes);
  if (TIFFScanlineSize64(tif) != rowLength) return kPictureDamaged;
  std::vector<uint8_t> strip;
  try {
    strip.resize(rowLength * rowsPerStrip);
  } catch (const std::bad_alloc&) {
    return kPictureNoMemory;
  }
  for (uint32_t first = 0, s = 0; first < height; first += rowsPerStrip, ++s) {
    const uint32_t rows = std::min(rowsPerStrip, height - first);
    if (TIFFReadEncodedStrip(tif, s, strip.data(), tmsize_t(rowLength * rows)) < 0)
      return session.outOfMemory ? kPictureNoMemory : kPictureDamaged;
    for (uint32_t r = 0; r < rows; ++r) {
      const uint8_t* from = strip.data() + r * rowLength;
      uint8_t* to = buffer.Row(int(height - 1 - (first + r)));
      if (layout.sampleBytes == 1) {
        CopyEightBitRow(to, from, width, samples);
        continue;
      }
      for (size_t x = 0, i = 0; x < width; ++x, i += samples, to += samples) {
        if (samples == 1) {
          to[0] = SampleAt(from, i, layout.sampleBytes);
          continue;
        }
        to[0] = SampleAt(from, i + 2, layout.sampleBytes);
        to[1] = SampleAt(from, i + 1, layout.sampleBytes);
        to[2] = SampleAt(from, i, layout.sampleBytes);
        if (samples == 4) to[3] = SampleAt(from, i + 3, layout.sampleBytes);
      }
    }
  }
  return kPictureOk;
}

// Alpha stored as associated (colours multiplied by it) is turned into the buffer's plain
// alpha: each colour divided by alpha, a fully transparent pixel all zero.
bool AlphaAssociated(TIFF* tif) {
  uint16_t count = 0;
  uint16_t* types = nullptr;
  return TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &types) && count > 0 && types &&
         types[0] == EXTRASAMPLE_ASSOCALPHA;
}

void SeparateAlpha(PixelBuffer& buffer) {
  for (int y = 0; y < buffer.Height(); ++y) {
    uint8_t* p = buffer.Row(y);
    for (int x = 0; x < buffer.Width(); ++x, p += 4) {
      const unsigned alpha = p[3];
      if (alpha == 255) continue;
      for (int c = 0; c < 3; ++c) p[c] = alpha == 0 ? 0 : uint8_t(std::min(255u, p[c] * 255u / alpha));
    }
  }
}

}  // namespace

int ReadTiffLibrary(PixelBuffer& buffer, PictureStream& stream) {
  if (!buffer.HasHeader()) return kPictureNoHeader;
  TiffSession session{&stream, stream.Length()};
  if (session.length < 0 || !stream.SetPosition(0, PictureStream::kFromStart)) return kPictureDamaged;

  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return kPictureNoMemory;
  TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &session);
  TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, &session);
  std::unique_ptr<TIFF, CloseTiff> tif(TIFFClientOpenExt("picture", "rm", &session, ReadProc, WriteProc,
                                                         SeekProc, CloseProc, SizeProc, MapProc, UnmapProc,
                                                         options));
  TIFFOpenOptionsFree(options);
  if (!tif) return session.outOfMemory ? kPictureNoMemory : kPictureDamaged;

  uint32_t width = 0, height = 0;
  uint16_t compression = COMPRESSION_NONE, photometric = 0;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height))
    return kPictureDamaged;
  if (width > uint32_t(PixelBuffer::kMaxSize) || height > uint32_t(PixelBuffer::kMaxSize)) return kPictureTooLarge;
  if (width == 0 || height == 0) return kPictureDamaged;
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_COMPRESSION, &compression);
  if (!CodecCarried(compression)) return kPictureUnsupportedCompression;
  if (TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric) && photometric == PHOTOMETRIC_SEPARATED)
    return kPictureUnsupportedCompression;
  // Floating-point and signed samples (as HDR and scientific exports have them) read as
  // unsigned levels would give a picture in false colours.
  uint16_t sampleFormat = SAMPLEFORMAT_UINT;
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLEFORMAT, &sampleFormat);
  if (sampleFormat != SAMPLEFORMAT_UINT) return kPictureUnsupportedCompression;

  if (const DirectLayout direct = DirectLayoutOf(tif.get()); direct.samples > 0) {
    if (!buffer.Create(int(width), int(height), direct.samples * 8)) return kPictureNoMemory;
    const int code = ReadStrips(tif.get(), buffer, direct, session);
    if (code == kPictureOk && direct.samples == 4 && AlphaAssociated(tif.get())) SeparateAlpha(buffer);
    return code;
  }

  char message[1024];
  if (!TIFFRGBAImageOK(tif.get(), message)) return kPictureUnsupportedCompression;
  TIFFRGBAImage image;
  if (!TIFFRGBAImageBegin(&image, tif.get(), 1, message))
    return session.outOfMemory ? kPictureNoMemory : kPictureUnsupportedCompression;
  std::unique_ptr<TIFFRGBAImage, EndImage> ending(&image);
  KeepSamplesAsStored(image);

  const bool grey = (image.photometric == PHOTOMETRIC_MINISBLACK || image.photometric == PHOTOMETRIC_MINISWHITE) &&
                    image.alpha == 0;
  const int bits = grey ? 8 : image.alpha ? 32 : 24;
  if (!buffer.Create(int(width), int(height), bits)) return kPictureNoMemory;

  // libtiff hands out packed red, green, blue, alpha words, bottom row first: the buffer's own
  // row order. A 32-bit buffer's rows are exactly those words, so it is filled in place.
  std::vector<uint32_t> words;
  uint32_t* raster = reinterpret_cast<uint32_t*>(buffer.Pixels());
  if (bits != 32) {
    try {
      words.resize(size_t(width) * height);
    } catch (const std::bad_alloc&) {
      return kPictureNoMemory;
    }
    raster = words.data();
  }
  image.req_orientation = ORIENTATION_BOTLEFT;
  if (!TIFFRGBAImageGet(&image, raster, width, height)) return session.outOfMemory ? kPictureNoMemory : kPictureDamaged;

  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t* from = raster + size_t(y) * width;
    uint8_t* to = buffer.Row(int(y));
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t word = from[x];
      if (bits == 8) {
        to[x] = uint8_t(TIFFGetR(word));
      } else if (bits == 24) {
        to[3 * x] = uint8_t(TIFFGetB(word));
        to[3 * x + 1] = uint8_t(TIFFGetG(word));
        to[3 * x + 2] = uint8_t(TIFFGetR(word));
      } else {
        to[4 * x] = uint8_t(TIFFGetB(word));
        to[4 * x + 1] = uint8_t(TIFFGetG(word));
        to[4 * x + 2] = uint8_t(TIFFGetR(word));
        to[4 * x + 3] = uint8_t(TIFFGetA(word));
      }
    }
  }
  if (bits == 32 && AlphaAssociated(tif.get())) SeparateAlpha(buffer);
  return kPictureOk;
}

}  // namespace vd
