#include "Vellumdrifter/Doc/Editing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {

namespace {

// Setting a key adds at most this many; the last place stays free for a paste.
constexpr int kMaxSetKeys = 63;
// Widest tolerance, in frames, within which setting a key updates an existing one.
constexpr int32_t kMaxKeyTolerance = 4;
// The selection sort only picks keys earlier than this.
constexpr int32_t kSortSentinel = 268435455;

int KeysInUse(const PictureTrack& track) { return std::clamp(track.keyCount, 0, kMaxKeys); }

int RingIndex(int32_t position) { return ((position % kHistorySize) + kHistorySize) % kHistorySize; }

int32_t ClampToInt32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Selection sort by time that keeps keys of equal time in the order they had: the key
// picked for place i (the first with the smallest time) is taken out and the keys it passes
// move up one place, instead of one of them being swapped behind its twins. Identities
// move with their keys.
void SortTrack(PictureTrack& track) {
  int n = KeysInUse(track);
  for (int i = 0; i < n; ++i) {
    int32_t smallest = kSortSentinel;
    int found = -1;
    for (int j = i; j < n; ++j) {
      if (track.keys[j].time < smallest) {
        smallest = track.keys[j].time;
        found = j;
      }
    }
    if (found > i) {
      std::rotate(track.keys + i, track.keys + found, track.keys + found + 1);
      std::rotate(track.keyIds + i, track.keyIds + found, track.keyIds + found + 1);
    }
  }
}

// Takes key `index` out; the place freed at the end gets an identity no key has had.
void RemoveKey(Show& show, int index) {
  PictureTrack& track = show.track;
  int n = KeysInUse(track);
  for (int j = index; j + 1 < n; ++j) {
    track.keys[j] = track.keys[j + 1];
    track.keyIds[j] = track.keyIds[j + 1];
  }
  track.keyIds[n - 1] = show.NewKeyId();
  track.keyCount = n - 1;
}

void InsertKey(PictureTrack& track, int index, const KeyFrame& key, uint32_t id) {
  int n = KeysInUse(track);
  for (int j = n; j > index; --j) {
    track.keys[j] = track.keys[j - 1];
    track.keyIds[j] = track.keyIds[j - 1];
  }
  track.keys[index] = key;
  track.keyIds[index] = id;
  track.keyCount = n + 1;
}

void MoveKey(PictureTrack& track, int from, int to) {
  if (from < to) {
    std::rotate(track.keys + from, track.keys + from + 1, track.keys + to + 1);
    std::rotate(track.keyIds + from, track.keyIds + from + 1, track.keyIds + to + 1);
  } else if (to < from) {
    std::rotate(track.keys + to, track.keys + from, track.keys + from + 1);
    std::rotate(track.keyIds + to, track.keyIds + from, track.keyIds + from + 1);
  }
}

int FindKey(const PictureTrack& track, uint32_t id) {
  int n = KeysInUse(track);
  for (int i = 0; i < n; ++i)
    if (track.keyIds[i] == id) return i;
  return -1;
}


// Records an entry for the key at place `index`: the values the entry holds and the
// identity and place of that key.
void PushEntry(Show& show, const KeyFrame& key, int16_t code) {
  show.undoCount = std::clamp(show.undoCount + 1, 1, kHistorySize);
  show.historyPosition = RingIndex(show.historyPosition + 1);
  KeyFrame& entry = show.history[show.historyPosition];
  entry = key;
  entry.historyOperation = code;
  entry.historyPicture = 0;
  // What could be redone was made before this change and no longer applies.
  show.redoCount = 0;
}

void Record(Show& show, const KeyFrame& values, int16_t code, int index) {
  PushEntry(show, values, code);
  HistoryPlace& place = show.historyPlace[RingIndex(show.historyPosition)];
  place.index = index;
  place.keyId = index >= 0 && index < kMaxKeys ? show.track.keyIds[index] : 0;
}

// Applies an undo entry and turns it into its own reverse. The entry's key is found by its
// identity, never by its time or place, and goes back to the place the entry remembers.
// Returns false when the entry is left alone (unknown code, or its key is not there).
bool ApplyEntry(Show& show, int position) {
  KeyFrame& entry = show.history[position];
  HistoryPlace& place = show.historyPlace[position];
  if (entry.historyPicture != 0) return false;
  PictureTrack& track = show.track;
  int n = KeysInUse(track);
  int code = entry.historyOperation;
  if (code == kHistoryKeyAdded) {
    int found = FindKey(track, place.keyId);
    if (found < 0 || n <= 1) return false;
    entry = track.keys[found];
    entry.historyOperation = kHistoryKeyDeleted;
    entry.historyPicture = 0;
    place.index = found;
    RemoveKey(show, found);
  } else if (code == kHistoryKeyDeleted) {
    if (n >= kMaxKeys || FindKey(track, place.keyId) >= 0) return false;
    KeyFrame key = entry;
    key.historyOperation = 0;
    InsertKey(track, std::clamp(place.index, 0, n), key, place.keyId);
    entry.historyOperation = kHistoryKeyAdded;
  } else if (code >= 0 && code < kMaxKeys) {
    int found = FindKey(track, place.keyId);
    if (found < 0) return false;
    KeyFrame former = track.keys[found];
    track.keys[found] = entry;
    track.keys[found].historyOperation = 0;
    int16_t picture = entry.historyPicture;
    entry = former;
    entry.historyOperation = int16_t(code);
    entry.historyPicture = picture;
    int to = std::clamp(place.index, 0, n - 1);
    place.index = found;
    MoveKey(track, found, to);
  } else {
    return false;
  }
  show.modified = true;
  return true;
}

// Length of the centre's path sampled once per frame at from, from + 1, ..., to - 1.
double CentrePathLength(const Show& show, int64_t from, int64_t to) {
  const PictureTrack& track = show.track;
  int n = KeysInUse(track);
  double length = 0.0;
  double px = 0.0;
  double py = 0.0;
  for (int64_t t = from; t < to; ++t) {
    int32_t frame = int32_t(t);
    double x = EvaluatePath(n, track.keys, kFieldCenterX, frame, false, show.easeType);
    double y = EvaluatePath(n, track.keys, kFieldCenterY, frame, false, show.easeType);
    if (t > from) {
      double dx = x - px;
      double dy = y - py;
      length += std::sqrt(dx * dx + dy * dy);
    }
    px = x;
    py = y;
  }
  return length;
}

}  // namespace

bool SameKey(const KeyFrame& a, const KeyFrame& b) {
  uint8_t x[KeyFrame::kRecordSize], y[KeyFrame::kRecordSize];
  KeyFrame ka = a, kb = b;
  ka.historyOperation = kb.historyOperation = 0;
  ka.historyPicture = kb.historyPicture = 0;
  ka.ToBytes(x);
  kb.ToBytes(y);
  return std::memcmp(x, y, sizeof x) == 0;
}

bool SetKeyAtCurrentTime(Show& show) {
  PictureTrack& track = show.track;
  // The last frame a key can take is the one before the end; never before the start.
  currentTime = ClampToInt32(std::max<int64_t>(0, std::min<int64_t>(currentTime, int64_t(show.duration) - 1)));

  // Within half the timeline's scale an existing key is updated. At least one frame, so
  // that a key is never added on top of another.
  int32_t framesPer60 = TimelineFramesPer60();
  int32_t tolerance = framesPer60 == kNoTimeline ? kMaxKeyTolerance : std::clamp(framesPer60 / 2, 1, kMaxKeyTolerance);

  int64_t relative = int64_t(currentTime) - show.PictureStart();
  int n = KeysInUse(track);
  int index = -1;
  for (int i = 0; i < n; ++i) {
    int64_t distance = relative - track.keys[i].time;
    if (distance < 0) distance = -distance;
    if (distance < tolerance) {
      index = i;
      break;
    }
  }
  bool added = index < 0;
  if (added) {
    if (n >= kMaxSetKeys) return false;
    index = n;
  }

  if (added || !show.autoAddKey) EditorBeep();

  KeyFrame before = track.keys[index];
  KeyFrame key = WorkingCamera();
  key.time = index == 0 ? 0 : ClampToInt32(relative);
  key.historyOperation = 0;
  key.pictureStart = track.keys[0].pictureStart;
  if (added) {
    key.ease = 0;
    key.reserve = 0;
  }
  track.keys[index] = key;
  if (added) track.keyCount = n + 1;

  // An added key is undone by taking it out again; an updated one gets back everything it
  // had, its time and place included.
  Record(show, added ? key : before, added ? kHistoryKeyAdded : int16_t(index), index);
  SortTrack(track);

  int64_t next = currentTime;
  if ((added || index == 0) && !show.autoAddKey) next += (int64_t(timeScale) + 50) / 100;
  Seek(show, ClampToInt32(next), true);

  show.modified = true;
  return added;
}

int DeleteKey(Show& show, int index, int picture) {
  if (picture != 0 || index < 0 || index >= kMaxKeys) return 0;
  PictureTrack& track = show.track;
  int n = KeysInUse(track);
  if (index >= n || n <= 1) return 0;
  Record(show, track.keys[index], kHistoryKeyDeleted, index);
  RemoveKey(show, index);
  show.modified = true;
  return 1;
}

void SortKeys(Show& show, int picture) {
  if (picture != 0) return;
  SortTrack(show.track);
}

int KeyNear(const Show& show, int32_t time) {
  int picture = show.PictureAt(time);
  if (picture != 0) return -1;
  int64_t start = show.PictureStart(picture);
  const PictureTrack& track = show.track;
  int n = KeysInUse(track);
  for (int i = 0; i < n; ++i) {
    int64_t distance = int64_t(track.keys[i].time) + start - time;
    if (distance < 0) distance = -distance;
    if (distance < 4) return i;
  }
  return -1;
}

void ShiftKeysAfter(Show& show, int32_t t, int32_t frames) {
  PictureTrack& track = show.track;
  int64_t after = int64_t(t) - show.PictureStart();
  int64_t last = std::max<int64_t>(show.duration, 0);
  int n = KeysInUse(track);
  for (int j = 0; j < n; ++j) {
    KeyFrame& key = track.keys[j];
    if (key.time <= after) continue;
    Record(show, key, int16_t(j), j);
    key.time = int32_t(std::clamp<int64_t>(int64_t(key.time) + frames, 0, last));
  }
  show.modified = true;
}

void UniformSpeed(Show& show, int picture) {
  if (picture != 0) return;
  PictureTrack& track = show.track;
  int n = KeysInUse(track);
  if (n < 2) return;
  int32_t last = track.keys[n - 1].time;
  // The move runs from the first key's time (0, unless the first key was deleted) to the
  // last key's; one that ends where it starts has no speed to even out.
  int32_t start = std::max(track.keys[0].time, 0);
  if (last <= start) return;

  // Each key goes where the centre has covered its share of the whole path, measured up to
  // and including each key's frame so that the segments add up to the move; the last key
  // keeps its time. The spacing shapes a curved path, so the respacing is repeated on the
  // path it made until the keys stay put: an even move is left as it is.
  KeyFrame before[kMaxKeys];
  std::copy(track.keys, track.keys + n, before);
  constexpr int kRounds = 16;
  for (int round = 0; round < kRounds; ++round) {
    double total = CentrePathLength(show, start, int64_t(last) + 1);
    double average = total / double(last - start);
    if (average == 0.0 || !std::isfinite(average)) break;
    int32_t times[kMaxKeys];
    double covered = 0.0;
    bool changed = false;
    for (int j = 1; j < n; ++j) {
      int64_t from = std::max<int64_t>(track.keys[j - 1].time, start);
      covered += CentrePathLength(show, from, std::max<int64_t>(from, track.keys[j].time) + 1);
      int64_t time = j == n - 1 ? last : start + int64_t(TruncToInt32(std::floor(covered / average + 0.5)));
      // A key that has not moved from the start yet stays a little after it.
      if (time <= start) time = int64_t(start) + 5;
      time = std::clamp<int64_t>(time, start, last);
      times[j] = int32_t(time);
      changed = changed || times[j] != track.keys[j].time;
    }
    if (!changed) break;
    for (int j = 1; j < n; ++j) track.keys[j].time = times[j];
  }

  // One entry per key that moved, holding the key as it was.
  for (int j = 1; j < n; ++j) {
    if (track.keys[j].time == before[j].time) continue;
    int32_t now = track.keys[j].time;
    track.keys[j].time = before[j].time;
    Record(show, track.keys[j], int16_t(j), j);
    track.keys[j].time = now;
    show.modified = true;
  }
}

void PushHistory(Show& show, const KeyFrame& key, int16_t code, int picture) {
  if (picture != 0) return;
  // Which key the entry is about, for callers that name it by its code: a changed key by
  // its place; a key being deleted, or just added, by its values (an added key is usually
  // the last), else by its time.
  const PictureTrack& track = show.track;
  int n = KeysInUse(track);
  int index = code >= 0 && code < kMaxKeys ? code : -1;
  if (code == kHistoryKeyDeleted || code == kHistoryKeyAdded) {
    for (int i = n - 1; i >= 0 && index < 0; --i)
      if (SameKey(track.keys[i], key)) index = i;
    for (int i = n - 1; i >= 0 && index < 0 && code == kHistoryKeyAdded; --i)
      if (track.keys[i].time == key.time) index = i;
  }
  if (index >= 0) {
    Record(show, key, code, index);
    return;
  }
  PushEntry(show, key, code);
  HistoryPlace& place = show.historyPlace[show.historyPosition];
  place.keyId = show.NewKeyId();  // no key has it: an added key that is not there stays so
  // A deleted key that is already gone comes back after the keys of its time or earlier.
  place.index = 0;
  while (place.index < n && track.keys[place.index].time <= key.time) ++place.index;
}

void Undo(Show& show) {
  if (show.undoCount <= 0) return;
  int position = RingIndex(show.historyPosition);
  ApplyEntry(show, position);
  show.historyPosition = RingIndex(position - 1);
  show.redoCount = std::clamp(show.redoCount + 1, 1, kHistorySize);
  show.undoCount -= 1;
}

void Redo(Show& show) {
  if (show.redoCount <= 0) return;
  int position = RingIndex(show.historyPosition + 1);
  show.historyPosition = position;
  ApplyEntry(show, position);
  show.undoCount = std::clamp(show.undoCount + 1, 1, kHistorySize);
  show.redoCount -= 1;
}

}  // namespace vd
