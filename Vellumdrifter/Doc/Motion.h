// Motion evaluation: the camera of a show at any time, from its keys.
#pragma once

#include <cstdint>

#include "Vellumdrifter/Doc/KeyFrame.h"

namespace vd {

class Show;

constexpr int kEaseStep = 4;        // mode kind: hold each key's value
constexpr int kStraightBit = 16;    // mode bit: straight lines between keys

// One field of the keys at time t (relative to the picture start).
// The ease kind a key's own ease code w > 0 asks for: 0 in and out, 1 in, 2 out, 3 none.
int KeyEaseKind(double w);

double EvaluatePath(int keyCount, const KeyFrame* keys, int field, int32_t t, bool secondField, int32_t mode);

// The camera at an absolute time; fields that do not move are 0.
void EvaluateCamera(const Show& show, KeyFrame& destination, int picture, int32_t time, bool secondField);

// Cuts the move at d frames: the first key after d becomes the camera at d and later keys go.
int TrimToDuration(Show& show, int32_t d);

// Moves the editor to a time: clamps it, stores it as the current time and puts the camera
// there into the working camera (and, with redraw, into the panes).
void Seek(Show& show, int32_t time, bool redraw);

// The editor's working camera: the stage's current key when a stage exists.
KeyFrame& WorkingCamera();

}  // namespace vd
