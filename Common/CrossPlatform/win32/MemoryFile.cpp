#include "Common/CrossPlatform/MemoryFile.h"

namespace vd {

FILE* OpenMemoryFile(const void* data, size_t size) {
  // The C runtime has no stream over memory; a temporary file (deleted on close) holds a copy.
  FILE* f = std::tmpfile();
  if (!f) return nullptr;
  if (size && data && std::fwrite(data, 1, size, f) != size) {
    std::fclose(f);
    return nullptr;
  }
  std::rewind(f);
  return f;
}

FILE* OpenRegularFileForReading(const char* path) { return std::fopen(path, "rb"); }
FILE* OpenRegularFileForWriting(const char* path) { return std::fopen(path, "wb"); }

std::string LocalPath(const char* path) { return path ? path : ""; }

}  // namespace vd
