// The pointer on the stage: the cursor following the drag zones, the drags that move, size,
// roll and tilt the working camera with the rubber band drawn in inverting mode, clicks on
// the camera path's key points, and the right click that opens the keyframe options.
#include <algorithm>
#include <cmath>

#include "Common/CrossPlatform/Cursors.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Stage/StageConstants.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/TimeLine/KeyOptionsDialog.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

using namespace stage;

int StagePane::HitZone(int mx, int my, uintptr_t modifiers) {
  return FrameHitZone(FrameGeometry(camera, View()), mx, my, modifiers);
}

// Keys are read from the show on each call, so a key just added or moved is tested at its present
// place. The count is held to 1..kMaxKeys: the upper end protects the local array, the lower end
// means key 0 is asked for even when the show reports none. Callers take a negative result as no
// key point.
int StagePane::KeyPointUnder(int mx, int my) const {
  KeyFrame keys[kMaxKeys];
  const int n = std::clamp(show_.KeyCount(), 1, kMaxKeys);
  for (int i = 0; i < n; ++i) show_.GetKey(i, keys[i]);
  return KeyPointAt(keys, n, View(), mx, my);
}

// During a drag the zone chosen at the press stays in force, even when the pointer leaves it; hit
// testing resumes once ReleaseAt clears dragMode.
void StagePane::PointerOver(int mx, int my, uintptr_t modifiers) {
  if (dragMode != kZoneNone) {
    DragTo(mx, my, modifiers);
    return;
  }
  switch (HitZone(mx, my, modifiers)) {
    case kZoneMove:
      SetCursorShape(kCursorMove);
      break;
    case kZoneResize:
      SetCursorShape(kCursorResize);
      break;
    case kZoneRoll:
      SetCursorShape(kCursorRoll);
      break;
    case kZoneTilt:
      SetCursorShape(kCursorTilt);
      break;
    default:
      SetCursorShape(showPath && KeyPointUnder(mx, my) >= 0 ? kCursorKeyPoint : kCursorNoZone);
      break;
  }
}

void StagePane::PressAt(int mx, int my, uintptr_t modifiers) {
  dragMode = HitZone(mx, my, modifiers);
  if (dragMode == kZoneNone) return;
  // This first inversion is the one the first DragTo cancels, so it must come before any change to
  // the camera.
  DrawRubberBand();
  pressX = TruncToInt32(camera.centerX * scale);
  pressY = TruncToInt32(camera.centerY * scale);
  // Anchors hold the pointer's distance from the value being dragged, so the frame doesn't jump at
  // the press. With centerX 400 at scale 0.5, pressX is 200; a press at 230 gives anchorX 30, and
  // dragging to 250 gives D = 220 and centerX 440.
  anchorY = my - pressY;
  if (dragMode == kZoneRoll) {
    anchorX = mx - TruncToInt32(camera.roll * kPixelsPerDegree);
  } else if (dragMode == kZoneTilt) {
    const float angle = (modifiers & kShiftHeld) ? camera.tiltY : camera.tiltX;
    anchorX = mx - TruncToInt32(angle * kPixelsPerDegree);
  } else {
    anchorX = mx - pressX;
  }
}

void StagePane::DragTo(int mx, int my, uintptr_t modifiers) {
  // Inverting twice restores the pixels: this call wipes the old band and must run while the
  // camera still has the values it was drawn with.
  DrawRubberBand();
  const float s = scale;
  const float k = 1.0f / s;
  const int32_t D = mx - anchorX;
  const bool shift = (modifiers & kShiftHeld) != 0;
  switch (dragMode) {
    case kZoneMove: {
      SetCursorShape(kCursorMove);
      if (!shift) {
        camera.centerX = float(D) * k;
        camera.centerY = float(my - anchorY) * k;
        break;
      }
      // Along one axis only: the one the pointer has gone further along from the frame
      // centre's place at the press; the other keeps its pressed value.
      const int64_t ddx = int64_t(mx) - (int64_t(pressX) - HorzScrollPos() + offsetX);
      const int64_t ddy = int64_t(my) - (int64_t(pressY) - VertScrollPos() + offsetY);
      // Equal distances go to the vertical axis. The choice is made afresh at each step, so the
      // axis can change during one drag.
      if (std::llabs(ddy) < std::llabs(ddx)) {
        camera.centerX = float(D) * k;
        camera.centerY = float(pressY) * k;
      } else {
        camera.centerY = float(my - anchorY) * k;
        camera.centerX = float(pressX) * k;
      }
      break;
    }
    case kZoneRoll:
      SetCursorShape(kCursorRoll);
      show_.preparedPicture.useRotation = true;
      camera.roll = shift ? 0.0f : float(D * kDegreesPerPixel);
      break;
    case kZoneTilt:
      SetCursorShape(kCursorTilt);
      show_.preparedPicture.useRotation = true;
      if (shift) {
        camera.tiltY = float(D * kDegreesPerPixel);
      } else {
        camera.tiltX = float(D * kDegreesPerPixel);
      }
      camera.tiltY = std::clamp(camera.tiltY, -kTiltLimit, kTiltLimit);
      camera.tiltX = std::clamp(camera.tiltX, -kTiltLimit, kTiltLimit);
      break;
    case kZoneResize: {
      SetCursorShape(kCursorResize);
      const FrameShape f = FrameGeometry(camera, View());
      // The pointer is turned back by the frame's roll, so its distance is measured along the
      // frame's own width. The centre stays put: with f.cx 300, turned.x 420 and scale 0.5, the
      // width is 2 * 120 / 0.5 = 480.
      const Point turned = RotatePoint(Point{mx, my}, 360.0 - double(camera.roll), Point{f.cx, f.cy});
      camera.width = float(2 * std::llabs(int64_t(turned.x) - f.cx)) / s;
      break;
    }
    default:
      break;
  }
  DrawRubberBand();
  FollowCamera();
}

void StagePane::FollowCamera() {
  if (EditorLink* link = RegisteredEditorLink()) link->DrawStatusPanel(camera);
  if (ViewerPane* viewer = WindowSlot<ViewerPane>::Live()) viewer->Redraw(false);
}

void StagePane::ReleaseAt(int mx, int my) {
  if (TimelinePane* timeline = WindowSlot<TimelinePane>::Live()) timeline->HandleMessage(msgCancelDrag, 0, 0);
  if (dragMode != kZoneNone) {
    Paint();
    // PressAt sets dragMode before any movement, so a plain click inside a zone also sets a key
    // here when autoAddKey is on.
    if (show_.autoAddKey) SetKeyAtCurrentTime(show_);
  }
  dragMode = kZoneNone;
  if (!showPath) return;
  const int key = KeyPointUnder(mx, my);
  if (key < 0) return;
  KeyFrame k;
  show_.GetKey(key, k);
  // Key times count from the picture's start: start 100 and key time 50 seek to 150. Adding as
  // doubles avoids integer overflow.
  Seek(show_, TruncToInt32(double(show_.PictureStart()) + double(k.time)), true);
}

void StagePane::OptionsAt(int mx, int my) {
  if (HitZone(mx, my, 0) == kZoneNone) return;
  Rect client;
  if (!ClientRect(client)) return;
  // The form edits a copy, so cancelling leaves the working camera as it was.
  KeyFrame copy = camera;
  const int y = std::min(my + kOptionsBelow, client.bottom - kOptionsAboveBottom);
  if (KeyOptionsDialog(this, mx + kOptionsRight, y, copy, true)) camera = copy;
  Paint();
}

}  // namespace vd
