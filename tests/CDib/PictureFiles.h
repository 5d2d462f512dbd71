// Small picture files built byte by byte for the loading and preparation tests, so that they
// depend on no fixture files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/CrossPlatform/FileSpec.h"
#include "TestSupport.h"

namespace vdtest {

inline void PutLE16(std::string& s, size_t at, unsigned v) {
  s[at] = char(v & 255);
  s[at + 1] = char((v >> 8) & 255);
}
inline void PutLE32(std::string& s, size_t at, uint32_t v) {
  PutLE16(s, at, v & 0xFFFF);
  PutLE16(s, at + 2, v >> 16);
}

// An uncompressed Targa: pixel bytes as they go to the file (rows bottom-up, no padding).
inline std::string TargaFile(int width, int height, int bits, const std::string& pixels,
                             uint8_t descriptor = 0) {
  std::string s(18, '\0');
  s[2] = 2;
  PutLE16(s, 12, unsigned(width));
  PutLE16(s, 14, unsigned(height));
  s[16] = char(bits);
  s[17] = char(descriptor);
  return s + pixels;
}

// A Targa whose every pixel is the same bytes (blue, green, red[, alpha] or one grey index).
inline std::string UniformTarga(int width, int height, const std::string& pixel) {
  std::string pixels;
  pixels.reserve(size_t(width) * height * pixel.size());
  for (int i = 0; i < width * height; ++i) pixels += pixel;
  return TargaFile(width, height, int(pixel.size()) * 8, pixels);
}

// A Windows bitmap; rows (bottom-up, 4-byte aligned) are zero unless given.
inline std::string BmpFile(int32_t width, int32_t height, int bits, uint32_t compression = 0,
                           const std::string& rows = "") {
  const uint32_t table = bits == 8 ? 1024 : 0;
  const uint32_t offset = 54 + table;
  const int64_t rowBytes = ((int64_t(width) * (bits / 8 > 0 ? bits / 8 : 1)) + 3) & ~int64_t(3);
  const int64_t absHeight = height < 0 ? -int64_t(height) : height;
  std::string data = rows;
  // Pixel data for small pictures only; large ones are refused before their rows are read.
  if (data.empty() && rowBytes * absHeight <= (1 << 20)) data.assign(size_t(rowBytes * absHeight), '\0');
  std::string s(offset, '\0');
  s[0] = 'B';
  s[1] = 'M';
  PutLE32(s, 2, uint32_t(offset + data.size()));
  PutLE32(s, 10, offset);
  PutLE32(s, 14, 40);
  PutLE32(s, 18, uint32_t(width));
  PutLE32(s, 22, uint32_t(height));
  PutLE16(s, 26, 1);
  PutLE16(s, 28, unsigned(bits));
  PutLE32(s, 30, compression);
  return s + data;
}

inline vd::FileSpec SpecFor(const std::string& path) {
  vd::FileSpec f;
  f.SetPath(path.c_str());
  return f;
}

inline vd::FileSpec WritePicture(const std::string& name, const std::string& bytes) {
  return SpecFor(WriteScratchFile(name, bytes));
}

}  // namespace vdtest
