// A byte stream on a file named by a FileSpec: the stream the picture readers and the show
// files work on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Common/CrossPlatform/FileSpec.h"

namespace vd {

// Reader result codes shared by every picture reader.
enum PictureResult {
  kPictureOk = 0,
  kPictureUnsupportedCompression = 1,
  kPictureTooLarge = 2,
  kPictureDamaged = 3,
  kPictureNoHeader = 4,
  kPictureTooFewBits = 5,
  kPictureNoMemory = 6,
};

class PictureStream {
 public:
  enum Mode { kRead = 1, kWrite = 2, kReadUpdate = 3, kAppend = 8, kAppendRead = 9 };
  enum Origin { kFromStart = 0, kFromEnd = 1, kFromCurrent = 2 };

  PictureStream() = default;
  ~PictureStream() { Close(); }
  PictureStream(const PictureStream&) = delete;
  PictureStream& operator=(const PictureStream&) = delete;

  bool Open(const FileSpec& file, int modeFlags);
  // Reads bytes in memory as if they were a file (fuzz targets, tests); the file reference is cleared.
  // The bytes must outlive the stream.
  bool OpenBytes(const void* data, size_t size);
  bool SetPosition(long offset, int origin);
  long Read(void* buffer, long count);
  long Write(const void* buffer, long count);
  // False when bytes written could not all reach the file (a full disk shows only here).
  bool Close();
  // The current offset and the length of the open file (the position is kept), or -1.
  long Position() const;
  long Length() const;

  bool IsOpen() const { return handle_ != nullptr; }
  const FileSpec& File() const { return file_; }

 private:
  FILE* handle_ = nullptr;
  FileSpec file_;
};

// Replaces path, in place, by the part after its last backslash, slash or colon.
void FileNameOf(char* path);

}  // namespace vd
