// Keyframe editing: the operations by which the editor changes a show's keys, each recorded
// in the undo history one key at a time, and the history's undo and redo.
#pragma once

#include <cstdint>

#include "Vellumdrifter/Doc/KeyFrame.h"

namespace vd {

class Show;

// Undo entry codes besides 0..63 (key number k changed: exchange values with key k).
constexpr int16_t kHistoryKeyAdded = 96;    // the key with the entry's time was added
constexpr int16_t kHistoryKeyDeleted = 97;  // the entry holds a deleted key

// Stores the working camera as the key at the current time: updates the first key within
// the timeline's tolerance, or adds one (at most 63 this way). Returns true when a key was
// added.
// Two keys hold the same values, whatever their history bookkeeping says.
bool SameKey(const KeyFrame& a, const KeyFrame& b);

bool SetKeyAtCurrentTime(Show& show);

// Removes key `index` (recorded for undo). Returns 0 and changes nothing for an index that
// is not a key, for a picture other than 0 and for the show's last remaining key.
int DeleteKey(Show& show, int index, int picture = 0);

// Orders the keys by time; keys of equal time keep their order. Keys change places only
// through these operations, so that the undo history can follow them.
void SortKeys(Show& show, int picture = 0);

// The first key within 3 frames of an absolute time, or -1.
int KeyNear(const Show& show, int32_t time);

// Moves every key later than absolute time t by n frames, clamped to 0..duration. The keys
// are not re-sorted: callers that move further keys sort once afterwards.
void ShiftKeysAfter(Show& show, int32_t t, int32_t n);

// Retimes the keys so that the camera's centre travels at an even speed between the first
// key and the last, which keep their times; run again, it leaves the keys as they are.
void UniformSpeed(Show& show, int picture = 0);

// Records an undo entry and clears what could be redone. The entry's key is the key number
// `code` for a changed key (0..63), and for an added or deleted key the key in the track
// with these values (else the last one with this time).
void PushHistory(Show& show, const KeyFrame& key, int16_t code, int picture = 0);
void Undo(Show& show);
void Redo(Show& show);

}  // namespace vd
