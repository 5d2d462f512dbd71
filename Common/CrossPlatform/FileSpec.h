// The 262-byte file reference used for every file the product names: a volume number and a
// folder number carried with a zero-terminated path. Stored byte for byte in show records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vd {

struct FileSpec {
  static constexpr size_t kRecordSize = 262;
  static constexpr size_t kPathSize = 256;

  int16_t volume = 0;
  int32_t folderId = 0;
  char path[kPathSize] = {0};

  bool HasPath() const { return path[0] != 0; }
  void Clear() { *this = FileSpec(); }
  // Sets the path, cut to 255 characters and always terminated.
  void SetPath(const char* p) {
    std::memset(path, 0, kPathSize);
    if (p) std::strncpy(path, p, kPathSize - 1);
  }
  // Record layout: volume (2), folderId (4), path (256), little-endian. The bytes are taken
  // as they are, also from a record of the other byte order; the path is always terminated.
  void ToBytes(uint8_t out[kRecordSize]) const;
  static FileSpec FromBytes(const uint8_t in[kRecordSize]);
};

}  // namespace vd
