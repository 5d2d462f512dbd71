// Bounded cursors over byte buffers with an explicit byte order. Every record and picture
// reader goes through these: a read past the end fails (and keeps failing) instead of
// touching memory outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vd {

// Reverses the byte order: 0x11223344 becomes 0x44332211.
inline uint32_t SwapWord(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
inline uint16_t SwapHalf(uint16_t v) { return uint16_t((v >> 8) | (v << 8)); }

// Building the value byte by byte needs no alignment of p and gives the same result on any host:
// bytes 34 12 give 0x1234.
inline uint16_t LoadLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t LoadLE32(const uint8_t* p) {
  // Each byte is widened to unsigned first, because shifting a promoted int left by 24 would reach
  // the sign bit for bytes from 0x80 up.
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint16_t LoadBE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t LoadBE32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void StoreLE16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void StoreLE32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
}
// Copies the bit pattern; a pointer cast would break the aliasing rules.
inline float BitsToFloat(uint32_t v) { float f; std::memcpy(&f, &v, 4); return f; }
inline uint32_t FloatToBits(float f) { uint32_t v; std::memcpy(&v, &f, 4); return v; }

// Reads go through Take, which holds the bounds check for them. After a failure numeric reads
// return 0, so a caller can read a whole record and test Ok() once at the end. The buffer is
// borrowed and must outlive the reader.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size, bool bigEndian = false)
      : data_(data), size_(data ? size : 0), big_(bigEndian) {}

  bool Ok() const { return ok_; }
  size_t Position() const { return pos_; }
  size_t Size() const { return size_; }
  size_t Left() const { return size_ - pos_; }
  void SetBigEndian(bool big) { big_ = big; }

  // Size() itself is a valid target, leaving nothing to read. A failed seek keeps the position,
  // and a later good one does not clear the failure.
  bool Seek(size_t pos) {
    if (pos > size_) { ok_ = false; return false; }
    pos_ = pos;
    return true;
  }
  bool Skip(size_t n) { return Take(n) != nullptr; }

  uint8_t U8() {
    const uint8_t* p = Take(1);
    return p ? p[0] : 0;
  }
  uint16_t U16() {
    const uint8_t* p = Take(2);
    return p ? (big_ ? LoadBE16(p) : LoadLE16(p)) : 0;
  }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    return p ? (big_ ? LoadBE32(p) : LoadLE32(p)) : 0;
  }
  int16_t I16() { return int16_t(U16()); }
  int32_t I32() { return int32_t(U32()); }
  float F32() { return BitsToFloat(U32()); }
  // On failure dst is left untouched, so its contents count only when this returns true.
  bool Bytes(void* dst, size_t n) {
    const uint8_t* p = Take(n);
    if (p) std::memcpy(dst, p, n);
    return p != nullptr;
  }

 private:
  const uint8_t* Take(size_t n) {
    // pos_ never exceeds size_, so the subtraction cannot wrap, while pos_ + n could for a huge n.
    // With size 10 and position 8, n = 2 passes and n = 3 fails without moving.
    if (!ok_ || n > size_ - pos_) { ok_ = false; return nullptr; }
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool big_;
  bool ok_ = true;
};

// Little-endian writer; a write that does not fit fails and writes nothing.
class ByteWriter {
 public:
  ByteWriter(uint8_t* data, size_t capacity) : data_(data), cap_(data ? capacity : 0) {}

  bool Ok() const { return ok_; }
  size_t Position() const { return pos_; }

  void U8(uint8_t v) { if (uint8_t* p = Take(1)) p[0] = v; }
  void U16(uint16_t v) { if (uint8_t* p = Take(2)) StoreLE16(p, v); }
  void U32(uint32_t v) { if (uint8_t* p = Take(4)) StoreLE32(p, v); }
  void I16(int16_t v) { U16(uint16_t(v)); }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void F32(float f) { U32(FloatToBits(f)); }
  void Bytes(const void* src, size_t n) { if (uint8_t* p = Take(n)) std::memcpy(p, src, n); }
  // Writes at an absolute offset already passed (headers filled in last).
  void PatchU16(size_t at, uint16_t v) { if (at + 2 <= pos_) StoreLE16(data_ + at, v); }
  // With pos_ at 10, offset 6 is patched, while offset 7 is ignored without clearing ok_.
  void PatchU32(size_t at, uint32_t v) { if (at + 4 <= pos_) StoreLE32(data_ + at, v); }

 private:
  uint8_t* Take(size_t n) {
    // Once a write has failed, smaller ones that would still fit are refused too, so the output
    // never has a gap.
    if (!ok_ || n > cap_ - pos_) { ok_ = false; return nullptr; }
    uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }

  uint8_t* data_;
  size_t cap_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace vd
