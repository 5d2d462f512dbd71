#include "Common/CrossPlatform/MemoryFile.h"

#include <stdio.h>

namespace vd {

FILE* OpenMemoryFile(const void* data, size_t size) {
  // fmemopen refuses a zero-sized buffer; an empty writable stream reads as end of file.
  if (size == 0 || !data) return fmemopen(nullptr, 1, "w+");
  return fmemopen(const_cast<void*>(data), size, "rb");
}

}  // namespace vd
