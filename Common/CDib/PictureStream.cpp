/*
 * Wraps one C file handle, so picture readers and writers work the same on a disk file or on bytes
 * in memory. Both ways of opening close the previous handle first, and without a handle the
 * transfer and position calls return -1 or false. Reads and writes share the handle's single
 * position.
 */
#include "Common/CDib/PictureStream.h"

#include <cstring>

#include "Common/CrossPlatform/MemoryFile.h"

namespace vd {

bool PictureStream::Open(const FileSpec& file, int modeFlags) {
  Close();
  // Stored before the mode and path are checked, so File() names the last file asked for even when
  // opening it failed.
  file_ = file;
  const char* mode = nullptr;
  switch (modeFlags) {
    case kRead: mode = "rb"; break;
    case kWrite: mode = "wb"; break;
    case kReadUpdate: mode = "r+b"; break;
    case kAppend: mode = "ab"; break;
    case kAppendRead: mode = "a+b"; break;
    default: return false;
  }
  if (!file_.HasPath()) return false;
  handle_ = modeFlags == kRead ? OpenRegularFileForReading(file_.path) : std::fopen(file_.path, mode);
  return handle_ != nullptr;
}

bool PictureStream::OpenBytes(const void* data, size_t size) {
  Close();
  file_.Clear();
  handle_ = OpenMemoryFile(data, size);
  return handle_ != nullptr;
}

long PictureStream::Position() const {
  if (!handle_) return -1;
  return std::ftell(handle_);
}

long PictureStream::Length() const {
  if (!handle_) return -1;
  long here = std::ftell(handle_);
  if (here < 0 || std::fseek(handle_, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(handle_);
  // Going back matters because readers ask for the length mid-file; if it fails, the length is
  // withheld too.
  if (std::fseek(handle_, here, SEEK_SET) != 0) return -1;
  return end;
}

bool PictureStream::SetPosition(long offset, int origin) {
  if (!handle_) return false;
  int whence = origin == kFromStart ? SEEK_SET : origin == kFromEnd ? SEEK_END : SEEK_CUR;
  return std::fseek(handle_, offset, whence) == 0;
}

long PictureStream::Read(void* buffer, long count) {
  if (!handle_) return -1;
  if (count <= 0) return 0;
  // At the end of the file this returns fewer bytes than asked, so callers compare the result with
  // their count.
  return long(std::fread(buffer, 1, size_t(count), handle_));
}

long PictureStream::Write(const void* buffer, long count) {
  if (!handle_) return -1;
  if (count <= 0) return 0;
  return long(std::fwrite(buffer, 1, size_t(count), handle_));
}

bool PictureStream::Close() {
  bool ok = !handle_ || std::fclose(handle_) == 0;
  // Cleared even when closing failed, so the destructor's later call does nothing.
  handle_ = nullptr;
  return ok;
}

void FileNameOf(char* path) {
  if (!path || !path[0]) return;
  size_t n = strnlen(path, 1022);
  size_t start = 0;
  for (size_t i = 0; i < n; ++i)
    if (path[i] == '\\' || path[i] == ':' || path[i] == '/') start = i + 1;  // '/' as in FolderOfPath
  // For C:\pics\a.tga start ends at 8, leaving a.tga; the ranges may overlap, hence memmove, and
  // the extra byte carries the terminator.
  if (start) std::memmove(path, path + start, std::strlen(path + start) + 1);
}

}  // namespace vd
