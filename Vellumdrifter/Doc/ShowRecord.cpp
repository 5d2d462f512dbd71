/*
 * Turns the show into a compact byte record and back, for memory blocks and for show files. A
 * record is a header, an optional picture block with its keys, an optional sound block and a
 * trailer of picture options. Reading has two stages: parsing fills a separate structure without
 * touching the show, and applying then changes the show, so damaged input is refused while the
 * current show is still whole. Two small readers fetch just the tag or the duration without a full
 * parse. Both byte orders are accepted, told apart by the magic number.
 */
#include "Vellumdrifter/Doc/ShowRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Common/CDib/PictureStream.h"
#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/PictureCache.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {

using namespace show_record;

namespace {

// The C library's classic generator, kept here so every build draws the same tags.
int16_t NextChangeTag() {
  // The mask keeps the tag within 0 to 32767, so a tag drawn here never equals the -1 that
  // RecordChangeTag gives for no record. A state of 0, for example, gives 38.
  uint32_t state = TickCountMs() % 65535u;
  state = state * 214013u + 2531011u;
  return int16_t((state >> 16) & 0x7FFF);
}

void WriteFileSpec(ByteWriter& w, const FileSpec& f) {
  uint8_t bytes[FileSpec::kRecordSize];
  f.ToBytes(bytes);
  w.Bytes(bytes, sizeof bytes);
}

void WriteKey(ByteWriter& w, const KeyFrame& k) {
  uint8_t bytes[KeyFrame::kRecordSize];
  k.ToBytes(bytes);
  w.Bytes(bytes, sizeof bytes);
}

// The fields are read in the order WriteShowRecord writes them, and the one check at the end
// covers them all.
bool ReadTrailer(ByteReader& r, size_t at, ShowRecordTrailer& t) {
  if (!r.Seek(at)) return false;
  t.matteColor = r.I32();
  t.borderSize = r.I32();
  t.preBlur = r.I32();
  t.videoColors = r.I16();
  t.contrastBrightness = r.I16();
  return r.Ok();
}

}  // namespace

// Returns the record's size, or 0 when it does not fit or there is no destination. The show is
// changed too: it may gain a second key, and on success it gets a new changeTag and counts as
// saved.
int32_t WriteShowRecord(Show& show, uint8_t* dest, size_t capacity) {
  PictureTrack& track = show.track;
  bool picture = show.pictureCount == 1;
  // A lone key gets a twin one second later, so the camera stands still between them: a timeScale
  // of 2997 puts it at frame 30.
  if (picture && track.keyCount == 1) {
    track.keys[1] = track.keys[0];
    track.keys[1].time = (timeScale + 50) / 100;
    track.keyCount = 2;
  }
  track.keys[0].formatVersion = kFormatVersion;
  int keyCount = std::clamp(track.keyCount, 1, kMaxKeys);

  size_t pictureBytes = picture ? kBlockHeaderBytes + size_t(keyCount) * KeyFrame::kRecordSize : 0;
  bool sound = show.soundTrack.HasPath();
  size_t total = kHeaderBytes + pictureBytes + (sound ? kBlockHeaderBytes : 0) + kTrailerBytes;
  // When space is short the sound block is given up first, so that the picture and keys can still
  // be stored.
  if (total > capacity && sound) {
    sound = false;
    total -= kBlockHeaderBytes;
  }
  if (total > capacity || !dest) return 0;

  ByteWriter w(dest, capacity);
  w.U16(kMagic);
  // Tag and size are placeholders here, patched in at offsets 2 and 4 once the rest is written.
  w.I16(0);
  w.I32(0);
  if (picture) {
    WriteFileSpec(w, track.file);
    w.I32(keyCount);
    track.keys[0].duration = float(show.duration);
    float defaultCode = show.DefaultEaseCode();
    for (int i = 0; i < keyCount; ++i) {
      // Works on a copy: the stored key carries the default ease in full, while the show's own key
      // keeps its 0 and goes on following the default.
      KeyFrame k = track.keys[i];
      if (k.ease < 1.0f) k.ease = defaultCode;
      WriteKey(w, k);
    }
  }
  if (sound) {
    WriteFileSpec(w, show.soundTrack);
    w.I32(0);
  }
  w.I32(show.matteColor);
  w.I32(show.borderSize);
  w.I32(show.preBlur);
  w.I16(show.videoColors ? 1 : 0);
  w.I16(int16_t(show.contrastBrightness & 0xFFFF));

  show.changeTag = NextChangeTag();
  w.PatchU16(2, uint16_t(show.changeTag));
  // The stored size is 4 more than the bytes written. Readers count on this: the 16-byte trailer
  // starts at size - 20. A record with no blocks ends at 24, stores 28, and has its trailer at 8.
  int32_t size = int32_t(w.Position() + 4);
  w.PatchU32(4, uint32_t(size));
  show.modified = false;
  return size;
}

int32_t RecordChangeTag(const uint8_t* bytes, size_t length) {
  if (!bytes || length < kHeaderBytes) return -1;
  uint16_t magic = LoadLE16(bytes);
  if (magic == kMagic) return int16_t(LoadLE16(bytes + 2));
  if (magic == kSwappedMagic) return int16_t(LoadBE16(bytes + 2));
  return -1;
}

// Goes straight to the duration field of the first key. frames is left alone when the result is
// false, as it is for a record without keys.
bool RecordStoredDuration(const uint8_t* bytes, size_t length, int32_t& frames) {
  constexpr size_t kCountAt = kHeaderBytes + FileSpec::kRecordSize;
  constexpr size_t kDurationAt = kHeaderBytes + kBlockHeaderBytes + 44;
  if (!bytes || length < kDurationAt + 4) return false;
  uint16_t magic = LoadLE16(bytes);
  if (magic != kMagic && magic != kSwappedMagic) return false;
  ByteReader r(bytes, length, magic == kSwappedMagic);
  r.Skip(4);
  int64_t size = r.I32();
  if (int64_t(kCountAt) >= size || !r.Seek(kCountAt) || r.I32() < 1 || !r.Seek(kDurationAt)) return false;
  float duration = r.F32();
  if (!r.Ok() || !std::isfinite(duration)) return false;
  frames = TruncToInt32(duration);
  return true;
}

// Expects a fresh p, since keys are appended to it. True can still mean fewer keys than keyCount
// says, or no trailer; callers look at keys and haveTrailer.
bool ParseShowRecord(const uint8_t* bytes, size_t length, ShowRecordContents& p) {
  if (!bytes || length < kHeaderBytes) return false;
  uint16_t magic = LoadLE16(bytes);
  if (magic != kMagic && magic != kSwappedMagic) return false;
  bool swapped = magic == kSwappedMagic;
  ByteReader r(bytes, length, swapped);
  r.Skip(2);
  p.tag = r.I16();
  int64_t size = r.I32();
  // The record proper ends 4 bytes before its size says; never past the bytes handed over.
  int64_t recordEnd = std::clamp<int64_t>(size - 4, 0, int64_t(length));

  p.hasPictureBlock = !(int64_t(kHeaderBytes + 262) >= size);
  size_t trailerAt = kHeaderBytes;
  if (p.hasPictureBlock) {
    uint8_t fileBytes[FileSpec::kRecordSize];
    if (!r.Bytes(fileBytes, sizeof fileBytes)) return false;
    p.file = FileSpec::FromBytes(fileBytes);
    int32_t n = r.I32();
    if (!r.Ok() || n < 0) return false;
    p.keyCount = n;
    // A block with no keys names the sound file, not a picture, and the trailer follows it
    // directly.
    if (n == 0) {
      trailerAt = kHeaderBytes + kBlockHeaderBytes;
    } else {
      // This limit also protects ApplyShowRecord, which copies the keys into an array of kMaxKeys
      // places.
      int count = std::min(n, int32_t(kMaxKeys));
      for (int i = 0; i < count; ++i) {
        uint8_t kb[KeyFrame::kRecordSize];
        if (!r.Bytes(kb, sizeof kb)) break;
        KeyFrame key = KeyFrame::FromBytes(kb, swapped);
        // A key holding a number that is not finite is damaged, like a key cut short:
        // the keys before it are the show.
        if (!key.Finite()) break;
        p.keys.push_back(key);
      }
      // A picture block without a single whole key is no show.
      if (p.keys.empty()) return false;
      trailerAt = size_t(std::max<int64_t>(size - 20, 0));
      // A sound block between the keys and the trailer travels with the show.
      int64_t keysEnd = int64_t(kHeaderBytes + kBlockHeaderBytes) + int64_t(n) * int64_t(KeyFrame::kRecordSize);
      if (n <= kMaxKeys && keysEnd + int64_t(kBlockHeaderBytes) <= recordEnd - int64_t(kTrailerBytes)) {
        ByteReader s(bytes, length, swapped);
        uint8_t spec2[FileSpec::kRecordSize];
        // The zero that WriteShowRecord puts after the sound file's name is what marks a sound
        // block.
        if (s.Seek(size_t(keysEnd)) && s.Bytes(spec2, sizeof spec2) && s.I32() == 0 && s.Ok()) {
          p.sound = FileSpec::FromBytes(spec2);
          p.soundFound = true;
        }
      }
    }
  }
  // A cursor of its own: running out of bytes inside the keys must not lose the trailer.
  ByteReader t(bytes, length, swapped);
  p.haveTrailer = ReadTrailer(t, trailerAt, p.trailer);
  return true;
}

namespace {

void ApplyShowRecord(Show& show, const ShowRecordContents& p, bool seek) {
  // Defaults go in first, because a record of an older format or without a trailer does not
  // replace them.
  show.contrastBrightness = 12850;
  show.borderSize = 0;
  show.preBlur = 0;
  if (p.hasPictureBlock) {
    show.track.file = p.file;
    if (p.keyCount == 0) {
      show.soundTrack = p.file;
      show.track.file.path[0] = 0;
    } else {
      float defaultCode = show.DefaultEaseCode();
      show.track.keyCount = 0;
      for (KeyFrame k : p.keys) {
        // Undoes the substitution made on writing, so the key follows the show's default again.
        // With a different easeType now, the codes do not match and the key keeps its stored ease.
        if (k.ease == defaultCode) k.ease = 0;
        show.track.keys[show.track.keyCount++] = k;
      }
      if (p.soundFound) show.soundTrack = p.sound;
      else show.soundTrack.path[0] = 0;
    }
  } else {
    show.soundTrack.path[0] = 0;
  }

  float v = show.track.keys[0].formatVersion;
  // The first key's format version decides which trailer fields count: above 90 for the matte,
  // border and blur, above 105 for contrast and brightness as well.
  if (p.haveTrailer && v > 90.0f) {
    const ShowRecordTrailer& t = p.trailer;
    show.matteColor = t.matteColor;
    show.borderSize = BorderSizeAsRead(t.borderSize);
    show.preBlur = t.preBlur;
    if (v > 105.0f) show.contrastBrightness = t.contrastBrightness;
  }

  if (p.hasPictureBlock && p.keyCount > 0) {
    // Must come after the trailer values are set, since LoadPicture works the border, blur and
    // contrast into the prepared pixels.
    show.LoadPicture(show.track.file, 0, TruncToInt32(show.track.keys[0].pictureStart));
    // The keys belong to the record's picture even when its file cannot be loaded now;
    // without this the next write would leave the picture block and every key out.
    show.pictureCount = std::max(show.pictureCount, int32_t(1));
  }

  show.changeTag = p.tag;
  show.historyPosition = -1;
  show.undoCount = 0;
  show.redoCount = 0;
  // Cleared after LoadPicture, which marks the show modified.
  show.modified = false;
  if (seek) Seek(show, 0, true);
  show.preparedPicture.useRotation = ShouldUseRotation(show, 0);
  // Rescaling uses the duration stored in the record and comes before the trim, so that the trim
  // sees the new key times.
  if (show.rescaleShow) show.RescaleKeyTimes(TruncToInt32(show.track.keys[0].duration), show.duration);
  TrimToDuration(show, show.duration);
}

}  // namespace

// Unlike LoadShowFile, does not reset the show first; values the record does not carry stay as
// they were.
int ReadShowRecord(Show& show, const uint8_t* bytes, size_t length, bool seek) {
  ShowRecordContents parsed;
  if (!ParseShowRecord(bytes, length, parsed)) return 0;
  ApplyShowRecord(show, parsed, seek);
  return 1;
}

int LoadShowFile(Show& show, const FileSpec& file, bool seek, ShowFileReading* reading) {
  PictureStream stream;
  if (!stream.Open(file, PictureStream::kRead)) return 0;
  std::vector<uint8_t> buffer(kShowFileReadLimit + 1, 0);
  long n = stream.Read(buffer.data(), long(kShowFileReadLimit));
  stream.Close();
  // A file that holds no show is refused before the current show is given up.
  ShowRecordContents parsed;
  if (n <= 0 || !ParseShowRecord(buffer.data(), size_t(n), parsed)) return 0;
  if (reading) {
    // Both counts are held to the same limit, so keysRead below keysInRecord means damaged or
    // missing keys: 10 against 7 says reading stopped after the seventh.
    reading->keysInRecord = std::min(parsed.keyCount, int32_t(kMaxKeys));
    reading->keysRead = int32_t(parsed.keys.size());
  }
  show.Reset();
  ApplyShowRecord(show, parsed, seek);
  // Set after Reset, which clears the path.
  show.showFile = file;
  return 1;
}

bool SaveShowFile(Show& show, const FileSpec& file) {
  // The file is opened first: writing the record marks the show saved, which it is not
  // when the file cannot be written.
  PictureStream stream;
  if (!stream.Open(file, PictureStream::kWrite)) return false;
  std::vector<uint8_t> buffer(kShowFileBuffer, 0);
  bool wasModified = show.modified;
  // Four bytes are held back because the returned size exceeds the bytes written by 4; the write
  // below then stays inside the buffer and ends in zeros.
  int32_t size = WriteShowRecord(show, buffer.data(), buffer.size() - 4);
  bool ok = size > 0 && stream.Write(buffer.data(), size) == size;
  // Close stands first so that it runs even after a failed write, and its own failure counts too.
  ok = stream.Close() && ok;
  if (ok) {
    show.showFile = file;
  } else {
    show.modified = wasModified;
  }
  return ok;
}

}  // namespace vd
