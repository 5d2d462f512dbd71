#include "Common/CrossPlatform/MemoryFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace vd {

FILE* OpenMemoryFile(const void* data, size_t size) {
  // fmemopen refuses a zero-sized buffer; an empty writable stream reads as end of file.
  if (size == 0 || !data) return fmemopen(nullptr, 1, "w+");
  return fmemopen(const_cast<void*>(data), size, "rb");
}

namespace {

FILE* OpenRegular(const char* path) {
  // Opened without blocking, so that a FIFO with no writer cannot hold the open itself.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* f = fdopen(fd, "rb");
  if (!f) close(fd);
  return f;
}

}  // namespace

FILE* OpenRegularFileForReading(const char* path) {
  if (!path) return nullptr;
  return OpenRegular(LocalPath(path).c_str());
}

std::string LocalPath(const char* path) {
  if (!path) return std::string();
  const bool onWineRoot = (path[0] == 'Z' || path[0] == 'z') && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  struct stat st;
  if (!onWineRoot || stat(path, &st) == 0) return path;
  std::string unixPath(path + 2);
  std::replace(unixPath.begin(), unixPath.end(), '\\', '/');
  return unixPath;
}

FILE* OpenRegularFileForWriting(const char* path) {
  // A FIFO without a reader refuses a non-blocking open; anything else not a regular file is
  // turned away before a byte is written.
  int fd = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* f = fdopen(fd, "wb");
  if (!f) close(fd);
  return f;
}

}  // namespace vd
