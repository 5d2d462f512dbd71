// The one raster type: the Windows device-independent bitmap layout (rows bottom-up, each
// row 4-byte aligned, pixels blue-green-red(-alpha), 8-bit pictures indexing a colour
// table), so any buffer can be drawn by the platform without conversion.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/CrossPlatform/FileSpec.h"

namespace vd {

class PictureStream;

struct DrawRect {
  int32_t left, top, right, bottom;
};

class PixelBuffer {
 public:
  static constexpr int kMaxSize = 8192;
  static constexpr size_t kInfoHeaderSize = 40;

  PixelBuffer(int width, int height, int bits);
  virtual ~PixelBuffer();
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  virtual bool Create(int width, int height, int bits);
  // Picture files in and out; see PictureLoading.cpp.
  virtual int LoadFile(const FileSpec& file, const FileSpec* alternativeFolder, bool reportErrors);
  virtual int ReadStream(PictureStream& stream);
  virtual bool SaveFile(const FileSpec& file, int format);
  virtual bool WriteStream(PictureStream& stream, int format);
  virtual void Draw(const DrawRect& destination, void* deviceContext);

  int Width() const { return header_ ? width_ : 0; }
  int Height() const { return header_ ? height_ : 0; }
  int BitCount() const { return header_ ? bits_ : 0; }
  int BytesPerPixel() const { return bits_ / 8; }
  size_t RowBytes() const { return RowBytesFor(width_, bits_); }
  static size_t RowBytesFor(int width, int bits) { return (size_t(width) * size_t(bits / 8) + 3) & ~size_t(3); }
  bool HasHeader() const { return header_ != nullptr; }

  uint8_t* Row(int i) { return header_ ? pixels_ + size_t(i) * RowBytes() : nullptr; }
  const uint8_t* Row(int i) const { return header_ ? pixels_ + size_t(i) * RowBytes() : nullptr; }
  uint8_t* Pixels() { return pixels_; }
  const uint8_t* Pixels() const { return pixels_; }
  // The 40-byte header followed by the colour table (256 × blue, green, red, 0 for 8 bits).
  uint8_t* HeaderBlock() { return header_; }
  const uint8_t* HeaderBlock() const { return header_; }
  uint8_t* ColorTable() { return header_ && bits_ == 8 ? header_ + kInfoHeaderSize : nullptr; }
  const uint8_t* ColorTable() const { return header_ && bits_ == 8 ? header_ + kInfoHeaderSize : nullptr; }

  void PutRow(int i, const uint8_t* source);
  void GetRow(int i, uint8_t* destination, size_t maxBytes) const;
  bool CopyTo(PixelBuffer* target, bool resize) const;

  bool useRotation = false;
  // The picture's file ended before its last pixel: the reader kept what the file held and
  // the rest stays as made (a JPEG's decoder fills it grey). Set by the readers, cleared by
  // Create; rendering does not look at it, the command-line tool warns of it.
  bool cutShort = false;

 private:
  void Free();

  uint8_t* header_ = nullptr;
  uint8_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int bits_ = 0;
};

}  // namespace vd
