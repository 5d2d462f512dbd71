// The JPEG library's properties record: one 20072-byte block, passed by address to
// ijlInit, ijlRead and ijlFree. Every field is little-endian and is read and written byte by
// byte at the offsets below, by the reader and by the library alike.
//
// Addresses: a 32-bit process keeps them in the 32-bit fields at 4 and 32. A 64-bit process
// cannot, so every address also has an 8-byte field in the library's own part of the record
// (64 and 72). The caller writes the full address into the wide field and, when it fits in
// 32 bits, into the 32-bit field too (0 otherwise); the library uses the wide field when it
// is not zero and the 32-bit field otherwise. A 32-bit caller that knows only the 32-bit
// fields and zeroes the rest therefore works unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vd::jpegrecord {

constexpr size_t kSize = 20072;

// Set by the caller before reading the image.
constexpr size_t kOutputRows = 4;      // address of the first output row (the picture's top row)
constexpr size_t kOutputWidth = 8;     // pixels per output row
constexpr size_t kOutputHeight = 12;   // output rows
constexpr size_t kOutputPadding = 16;  // bytes after the pixels of each row
constexpr size_t kOutputChannels = 20; // must be 3
constexpr size_t kOutputOrder = 24;    // channel order of an output pixel
constexpr size_t kFileName = 32;       // address of the zero-terminated file name
// Filled by every successful read.
constexpr size_t kPictureWidth = 44;
constexpr size_t kPictureHeight = 48;
constexpr size_t kPictureChannels = 52;
constexpr size_t kFileColor = 56;      // set by the caller: kFileGrey or kFileYCbCr

// The 8-byte addresses of a 64-bit process.
constexpr size_t kOutputRowsWide = 64;
constexpr size_t kFileNameWide = 72;
// Set to 1 by reading the image when the file ended before the picture did (the rows it
// lacked are filled in by the decoder), 0 otherwise. A library that knows nothing of it
// leaves the 0 of ijlInit.
constexpr size_t kImageEndedEarly = 80;

// Read modes of ijlRead.
constexpr int kReadParameters = 0;
constexpr int kReadImage = 2;

constexpr int kOrderBgr = 2;
constexpr int kFileYCbCr = 3;
constexpr int kFileGrey = 4;

}  // namespace vd::jpegrecord
