#include "Vellumdrifter/Doc/Editing.h"

#include <algorithm>
#include <cmath>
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

// Selection sort by time. `follow`, when given, is a key index that is kept pointing at the
// same key as keys change places.
void SortTrack(PictureTrack& track, int* follow) {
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
      std::swap(track.keys[i], track.keys[found]);
      if (follow) {
        if (*follow == i) {
          *follow = found;
        } else if (*follow == found) {
          *follow = i;
        }
      }
    }
  }
}

void RemoveKey(PictureTrack& track, int index) {
  int n = KeysInUse(track);
  for (int j = index; j + 1 < n; ++j) track.keys[j] = track.keys[j + 1];
  track.keyCount = n - 1;
}

// Applies an undo entry and turns it into its own reverse. Returns false when the entry is
// left alone (unknown code, or its key is not there any more).
bool ApplyEntry(Show& show, KeyFrame& entry) {
  if (entry.historyPicture != 0) return false;
  PictureTrack& track = show.track;
  int n = KeysInUse(track);
  int code = entry.historyOperation;
  if (code == kHistoryKeyAdded) {
    int found = -1;
    for (int i = 0; i < n; ++i) {
      if (track.keys[i].time == entry.time) {
        found = i;
        break;
      }
    }
    if (found < 0 || n <= 1) return false;
    entry = track.keys[found];
    entry.historyOperation = kHistoryKeyDeleted;
    entry.historyPicture = 0;
    RemoveKey(track, found);
  } else if (code == kHistoryKeyDeleted) {
    if (n >= kMaxKeys) return false;
    KeyFrame key = entry;
    key.historyOperation = 0;
    track.keys[n] = key;
    track.keyCount = n + 1;
    SortTrack(track, nullptr);
    entry.historyOperation = kHistoryKeyAdded;
  } else if (code >= 0 && code < kMaxKeys) {
    if (code >= n) return false;
    KeyFrame former = track.keys[code];
    track.keys[code] = entry;
    track.keys[code].historyOperation = 0;
    int16_t picture = entry.historyPicture;
    entry = former;
    entry.historyOperation = int16_t(code);
    entry.historyPicture = picture;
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

  // The entry holds the old camera at the key's new time; for an added key the time alone
  // identifies it.
  KeyFrame entry = added ? key : before;
  entry.time = key.time;
  PushHistory(show, entry, added ? kHistoryKeyAdded : int16_t(index), 0);

  int sortedIndex = index;
  SortTrack(track, &sortedIndex);
  // An updated key that passed a neighbour must be undone where it now stands, or the
  // undo would overwrite the neighbour.
  if (!added && sortedIndex != index) show.history[RingIndex(show.historyPosition)].historyOperation = int16_t(sortedIndex);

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
  PushHistory(show, track.keys[index], kHistoryKeyDeleted, 0);
  RemoveKey(track, index);
  show.modified = true;
  return 1;
}

void SortKeys(Show& show, int picture) {
  if (picture != 0) return;
  SortTrack(show.track, nullptr);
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
    PushHistory(show, key, int16_t(j), 0);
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
  // A move that ends at its start has no speed to even out.
  if (last <= 0) return;
  double average = CentrePathLength(show, 0, last) / double(last);
  if (average == 0.0 || !std::isfinite(average)) return;

  // Each key's new time comes from the path as it stands, with the earlier keys retimed.
  for (int j = 1; j < n; ++j) {
    double measured = CentrePathLength(show, track.keys[j - 1].time, track.keys[j].time);
    PushHistory(show, track.keys[j], int16_t(j), 0);
    int64_t time = int64_t(track.keys[j - 1].time) + TruncToInt32(measured / average);
    if (time <= 0) time = 5;
    track.keys[j].time = ClampToInt32(time);
  }
  show.modified = true;
}

void PushHistory(Show& show, const KeyFrame& key, int16_t code, int picture) {
  if (picture != 0) return;
  show.undoCount = std::clamp(show.undoCount + 1, 1, kHistorySize);
  show.historyPosition = RingIndex(show.historyPosition + 1);
  KeyFrame& entry = show.history[show.historyPosition];
  entry = key;
  entry.historyOperation = code;
  entry.historyPicture = int16_t(picture);
  // What could be redone was made before this change and no longer applies.
  show.redoCount = 0;
}

void Undo(Show& show) {
  if (show.undoCount <= 0) return;
  int position = RingIndex(show.historyPosition);
  ApplyEntry(show, show.history[position]);
  show.historyPosition = RingIndex(position - 1);
  show.redoCount = std::clamp(show.redoCount + 1, 1, kHistorySize);
  show.undoCount -= 1;
}

void Redo(Show& show) {
  if (show.redoCount <= 0) return;
  int position = RingIndex(show.historyPosition + 1);
  show.historyPosition = position;
  ApplyEntry(show, show.history[position]);
  show.undoCount = std::clamp(show.undoCount + 1, 1, kHistorySize);
  show.redoCount -= 1;
}

}  // namespace vd
