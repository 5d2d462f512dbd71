/*
 * Converts a file reference to and from its packed record, field by field, so struct padding and
 * host byte order never reach the stored bytes.
 */
#include "Common/CrossPlatform/FileSpec.h"

#include "Common/CrossPlatform/ByteCursor.h"

namespace vd {

void FileSpec::ToBytes(uint8_t out[kRecordSize]) const {
  StoreLE16(out, uint16_t(volume));
  StoreLE32(out + 2, uint32_t(folderId));
  std::memcpy(out + 6, path, kPathSize);
}

FileSpec FileSpec::FromBytes(const uint8_t in[kRecordSize]) {
  FileSpec f;
  f.volume = int16_t(LoadLE16(in));
  f.folderId = int32_t(LoadLE32(in + 2));
  std::memcpy(f.path, in + 6, kPathSize);
  // The stored path may fill all 256 bytes without a terminator.
  f.path[kPathSize - 1] = 0;
  return f;
}

}  // namespace vd
