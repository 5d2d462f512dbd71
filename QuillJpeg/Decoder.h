// The decoding behind the library's entry points: libjpeg-turbo reading a file by name,
// with every decoding error turned into a status instead of an exit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quill {

// Results of the entry points; 0 is success, every failure is negative.
enum Status {
  kOk = 0,
  kBadRecord = -1,     // no record
  kCannotOpen = -2,    // no file name, or the file cannot be opened
  kDamaged = -3,       // not a JPEG file, or decoding failed
  kBadOutput = -4,     // the output rows described by the record cannot be written
  kBadMode = -5,       // unknown read mode
};

struct PictureInfo {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The file ended before the picture did; the decoder filled in what was missing.
  bool endedEarly = false;
};

// Where the picture goes: `height` rows of `width` blue-green-red pixels, the first at
// `first`, each `stride` bytes after the one before. Nothing outside these rows is written.
struct OutputRows {
  uint8_t* first = nullptr;
  int width = 0;
  int height = 0;
  size_t stride = 0;
};

// Reads the picture's size and channels; with `out`, also decodes the picture into it, top
// row first. Rows the picture lacks (a shorter or narrower picture) are left untouched, and
// a file that fails half-way keeps the rows decoded before the failure.
Status Decode(const char* fileName, const OutputRows* out, PictureInfo& info);

}  // namespace quill
