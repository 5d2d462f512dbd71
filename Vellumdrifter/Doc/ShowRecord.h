// The serialised show: the same bytes in the host's parameter block and in ".vdx" show
// files. Written little-endian; a record whose magic arrives byte-swapped is read with
// every number swapped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/CrossPlatform/FileSpec.h"
#include "Vellumdrifter/Doc/KeyFrame.h"

namespace vd {

class Show;

namespace show_record {
constexpr uint16_t kMagic = 0x1234;
constexpr uint16_t kSwappedMagic = 0x3412;
constexpr size_t kHeaderBytes = 8;       // magic, change tag, size
constexpr size_t kBlockHeaderBytes = 266;  // FileSpec + key count
constexpr size_t kTrailerBytes = 16;
constexpr float kFormatVersion = 110.0f;
constexpr size_t kShowFileBuffer = 8192;
constexpr size_t kShowFileReadLimit = 32765;
}  // namespace show_record

// Writes the show into dest (capacity bytes) and returns the size field (bytes + 4), or 0
// when even the smallest form does not fit. A sound reference that would not fit is left
// out of the record (the show keeps it). Changes the show: a one-key move gains a second
// key one second later, the first key carries the format version and duration.
int32_t WriteShowRecord(Show& show, uint8_t* dest, size_t capacity);

struct ShowRecordTrailer {
  int32_t matteColor, borderSize, preBlur;
  int16_t videoColors, contrastBrightness;
};

// The border a show takes from a record's stored one: 100 or more is 100, below 0 is none (-1).
inline int32_t BorderSizeAsRead(int32_t stored) { return stored >= 100 ? 100 : stored < 0 ? -1 : stored; }

// What a record holds, read and checked before anything of a show changes.
struct ShowRecordContents {
  int16_t tag = 0;
  bool hasPictureBlock = false;
  FileSpec file, sound;
  bool soundFound = false;
  int32_t keyCount = 0;  // as the record says; keys holds the whole ones that were there
  std::vector<KeyFrame> keys;
  bool haveTrailer = false;
  ShowRecordTrailer trailer{};
};

// False when the bytes hold no record (wrong magic, too short, a picture block without a
// whole key). Reads nothing outside the bytes.
bool ParseShowRecord(const uint8_t* bytes, size_t length, ShowRecordContents& contents);

// 1 when a record was read into the show, 0 (show unchanged) when the bytes hold no record.
int ReadShowRecord(Show& show, const uint8_t* bytes, size_t length, bool seek);

// The change tag at byte 2 of a record, or -1 when the bytes hold no record.
int32_t RecordChangeTag(const uint8_t* bytes, size_t length);

// The duration stored with a record's show (its first key's, truncated); false when the
// bytes hold no record with a key.
bool RecordStoredDuration(const uint8_t* bytes, size_t length, int32_t& frames);

// How much of a show file's keys came through: a file cut short or damaged inside its keys
// still gives the show the whole keys before the damage.
struct ShowFileReading {
  int32_t keysInRecord = 0;  // as many as the record says (at most the show can hold)
  int32_t keysRead = 0;
};

// Reads a show file; 0 when it cannot be opened or holds no show (the show is unchanged).
int LoadShowFile(Show& show, const FileSpec& file, bool seek, ShowFileReading* reading = nullptr);
// Writes the show to a file of exactly `size` bytes; false when it cannot be written.
bool SaveShowFile(Show& show, const FileSpec& file);

}  // namespace vd
