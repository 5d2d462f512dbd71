// Helpers for the picture reader tests: the files that scripts/make-seed-corpus.sh wrote with
// third-party tools (fuzz/corpus/<target>/), the pattern they all show, a builder for files
// made byte by byte, and pixel access in picture coordinates.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <string>
#include <vector>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CDib/Readers.h"

namespace vdtest {

using Reader = int (*)(vd::PixelBuffer&, vd::PictureStream&);

struct Rgba {
  int red, green, blue, alpha;
};

// The pattern of every seed picture, (0, 0) being the top-left pixel.
inline Rgba Pattern(int x, int y) {
  return {(40 * x + 10) % 256, (50 * y + 20) % 256, (7 * x + 13 * y + 30) % 256, ((255 - 30 * x) % 256 + 256) % 256};
}

inline std::string CorpusPath(const std::string& target, const std::string& name) {
  return std::string(VD_SOURCE_DIR) + "/fuzz/corpus/" + target + "/" + name;
}

inline std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a file through a file stream, as the product does.
inline int ReadPath(Reader reader, vd::PixelBuffer& buffer, const std::string& path) {
  vd::FileSpec file;
  file.SetPath(path.c_str());
  vd::PictureStream stream;
  if (!stream.Open(file, vd::PictureStream::kRead)) {
    ADD_FAILURE() << "cannot open " << path;
    return -1;
  }
  return reader(buffer, stream);
}

inline int ReadBytes(Reader reader, vd::PixelBuffer& buffer, const std::vector<uint8_t>& bytes) {
  vd::PictureStream stream;
  if (!stream.OpenBytes(bytes.data(), bytes.size())) {
    ADD_FAILURE() << "cannot open bytes";
    return -1;
  }
  return reader(buffer, stream);
}

// The pixel at picture coordinates (x, y), y counted from the top.
inline const uint8_t* PixelAt(const vd::PixelBuffer& buffer, int x, int y) {
  return buffer.Row(buffer.Height() - 1 - y) + size_t(x) * size_t(buffer.BytesPerPixel());
}

// Blue, green, red (and alpha) of a 24- or 32-bit pixel, or of an 8-bit pixel's table entry.
inline Rgba ColourAt(const vd::PixelBuffer& buffer, int x, int y) {
  const uint8_t* p = PixelAt(buffer, x, y);
  if (buffer.BitCount() == 8) {
    const uint8_t* e = buffer.ColorTable() + 4 * p[0];
    return {e[2], e[1], e[0], 255};
  }
  return {p[2], p[1], p[0], buffer.BitCount() == 32 ? p[3] : 255};
}

// Every pixel shows the pattern; alpha is compared only when asked.
inline void ExpectPattern(const vd::PixelBuffer& buffer, int width, int height, bool alpha, const std::string& what) {
  ASSERT_EQ(buffer.Width(), width) << what;
  ASSERT_EQ(buffer.Height(), height) << what;
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgba want = Pattern(x, y), got = ColourAt(buffer, x, y);
      bool same = got.red == want.red && got.green == want.green && got.blue == want.blue &&
                  (!alpha || got.alpha == want.alpha);
      if (!same && wrong++ < 3) {
        ADD_FAILURE() << what << " at (" << x << ", " << y << "): got " << got.red << "," << got.green << ","
                      << got.blue << "," << got.alpha << " want " << want.red << "," << want.green << ","
                      << want.blue << "," << want.alpha;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << what;
}

// A seed file written by a third-party tool, and what reading it must give: the result code
// and, for a picture that reads, its depth and the pattern the seed script drew.
struct ToolFile {
  const char* name;
  int code;
  int bits = 0;
  bool alpha = false;
};

inline void ExpectToolFiles(Reader reader, const std::string& target, std::initializer_list<ToolFile> files) {
  for (const ToolFile& f : files) {
    vd::PixelBuffer buffer(16, 16, 8);
    ASSERT_EQ(ReadPath(reader, buffer, CorpusPath(target, f.name)), f.code) << f.name;
    if (f.code != vd::kPictureOk) continue;
    EXPECT_EQ(buffer.BitCount(), f.bits) << f.name;
    ExpectPattern(buffer, 7, 5, f.alpha, f.name);
  }
}

// A file built byte by byte, in either byte order.
class Bytes {
 public:
  explicit Bytes(bool bigEndian = false) : big_(bigEndian) {}
  Bytes& U8(unsigned v) { data_.push_back(uint8_t(v)); return *this; }
  Bytes& U16(unsigned v) { return big_ ? U8(v >> 8).U8(v) : U8(v).U8(v >> 8); }
  Bytes& U32(uint32_t v) { return big_ ? U16(v >> 16).U16(v & 0xFFFF) : U16(v & 0xFFFF).U16(v >> 16); }
  Bytes& Text(const char* s) { while (*s) U8(uint8_t(*s++)); return *this; }
  Bytes& Fill(size_t n, uint8_t v) { data_.insert(data_.end(), n, v); return *this; }
  Bytes& Append(const std::vector<uint8_t>& more) { data_.insert(data_.end(), more.begin(), more.end()); return *this; }
  void PutU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) data_[at + size_t(i)] = uint8_t(v >> (big_ ? 24 - 8 * i : 8 * i));
  }
  size_t Size() const { return data_.size(); }
  const std::vector<uint8_t>& Data() const { return data_; }

 private:
  bool big_;
  std::vector<uint8_t> data_;
};

}  // namespace vdtest
