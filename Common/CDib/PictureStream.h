// A byte stream on a file named by a FileSpec: the stream the picture readers and the show
// files work on.
#pragma once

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
  bool SetPosition(long offset, int origin);
  long Read(void* buffer, long count);
  long Write(const void* buffer, long count);
  void Close();

  bool IsOpen() const { return handle_ != nullptr; }
  const FileSpec& Spec() const { return spec_; }

 private:
  FILE* handle_ = nullptr;
  FileSpec spec_;
};

// Replaces path, in place, by the part after its last backslash or colon.
void FileNameOf(char* path);

}  // namespace vd
