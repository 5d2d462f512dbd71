/*
 * Computes the camera of a show at a given time by interpolating its keys, and moves the editor
 * there. Seek stores the current time, has EvaluateCamera fill the working camera and may repaint
 * the panes; EvaluateCamera runs EvaluatePath once per moving field. TrimToDuration uses the same
 * evaluation to end a move early. The working camera belongs to the stage if there is one,
 * otherwise to this module.
 */
#include "Vellumdrifter/Doc/Motion.h"

#include <algorithm>
#include <cmath>

#include "Common/Utilities/Numbers.h"
#include "Common/Utilities/Spline.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/PictureCache.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {

namespace {
KeyFrame g_workingCamera;

double Truncate(double v) { return std::trunc(v); }

// The easing of segment `index` of `segments` from the show's default kind.
int DefaultSegmentEase(int kind, int index, int segments) {
  // Kind 0 over three segments gives 1, 3, 2: ease in, even speed, ease out. A lone segment gets
  // 0, both at once.
  bool first = index == 0;
  bool last = index == segments - 1;
  switch (kind) {
    case 0: return segments == 1 ? 0 : first ? 1 : last ? 2 : 3;
    case 1: return first ? 1 : 3;
    case 2: return last ? 2 : 3;
    default: return 3;
  }
}
}  // namespace

KeyFrame& WorkingCamera() {
  if (EditorLink* link = RegisteredEditorLink()) {
    if (KeyFrame* camera = link->StageCamera()) return *camera;
  }
  return g_workingCamera;
}

double EvaluatePath(int n, const KeyFrame* keys, int f, int32_t t, bool secondField, int32_t mode) {
  n = std::clamp(n, 1, 64);
  auto v = [&](int i) { return double(keys[i].Field(f)); };
  if (n == 1) return v(0);

  double incoming = 0.0;
  double carried = 0.0;
  double offset = secondField ? 0.5 : 0.0;
  double previousChange = std::fabs(Truncate(v(1) - v(0)));
  bool straight = (mode & kStraightBit) != 0;
  int kind = mode & 15;
  int tangentMode = -1;

  // The walk starts at the first segment even when t lies far later, because incoming and
  // previousChange are handed on from segment to segment.
  for (int i = 0; i <= n - 2; ++i) {
    int32_t t0 = keys[i].time;
    int32_t t1 = keys[i + 1].time;
    bool last = i == n - 2;
    double outgoing;
    if (last) {
      outgoing = 1.0;
      tangentMode = 1;
    } else {
      double change = std::fabs(Truncate(v(i + 2) - v(i + 1)));
      // Keeps the divisor below at 1 or more when neighbouring keys hold equal values.
      if (change == 0.0) change = 1.0;
      // Damps the tangent where the change differs sharply between neighbours: changes of 100 and
      // then 10 give 3 * 10 / 100 = 0.3, while similar ones reach the cap of 1.
      outgoing = std::min(1.0, 3.0 * std::min(change, previousChange) / std::max(change, previousChange));
      previousChange = change;
    }
    double p2 = last ? v(i + 1) : v(i + 2);
    HermiteCoefficients h = HermiteSegment(tangentMode, v(i), v(i + 1), p2, incoming, outgoing, carried);

    // The half-open test skips segments of zero length, so R is above 0.
    if (t0 <= t && t < t1) {
      if (kind == kEaseStep) return v(i);
      double R = double(t1) - double(t0);
      double s = (double(t) - double(t0) + offset) / R;
      int e = DefaultSegmentEase(kind, i, n - 1);
      int speed = 0;
      double w = keys[i].ease;
      // A key's own code replaces the show's ease and also its straight bit. Code 2050 gives kind
      // 1 and speed 50, and being even it turns curves on, even for a field evaluated with
      // kStraightBit.
      if (w > 0) {
        e = KeyEaseKind(w);
        int64_t code = TruncToInt64(w);
        speed = int(code % 1000);
        straight = (code % 2) != 0;
      }
      double sp = speed * 0.01;
      switch (e) {
        case 0: s = EaseCurve(s, 0.5 * (1.0 - sp), 0.5 * (1.0 + sp)); break;
        case 1: s = EaseCurve(s, 1.0 - sp, 1.0); break;
        case 2: s = EaseCurve(s, 0.0, sp); break;
        default: break;
      }
      if (straight) return v(i) + s * (v(i + 1) - v(i));
      return ((h.d * s + h.c) * s + h.b) * s + h.a;
    }
    incoming = outgoing;
    tangentMode = 0;
  }
  return v(n - 1);
}

void EvaluateCamera(const Show& show, KeyFrame& d, int picture, int32_t time, bool secondField) {
  // Subtracts in 64 bits so that extreme times are clamped instead of overflowing.
  int32_t t = int32_t(std::clamp<int64_t>(int64_t(time) - show.PictureStart(picture), INT32_MIN, INT32_MAX));
  d = KeyFrame();
  int n = show.KeyCount(picture);
  if (picture != 0 || n < 1) return;
  const KeyFrame* keys = show.track.keys;
  int32_t E = show.easeType;
  d.centerX = float(EvaluatePath(n, keys, kFieldCenterX, t, secondField, E));
  d.centerY = float(EvaluatePath(n, keys, kFieldCenterY, t, secondField, E));
  d.width = float(EvaluatePath(n, keys, kFieldWidth, t, secondField, E));
  d.roll = float(EvaluatePath(n, keys, kFieldRoll, t, secondField, E | kStraightBit));
  d.tiltY = float(EvaluatePath(n, keys, kFieldTiltY, t, secondField, E | kStraightBit));
  d.tiltX = float(EvaluatePath(n, keys, kFieldTiltX, t, secondField, E | kStraightBit));
  d.ease = float(EvaluatePath(n, keys, kFieldEase, t, secondField, kEaseStep));
}

int KeyEaseKind(double w) { return TruncToInt32((w - 900.0) * 0.001); }

int TrimToDuration(Show& show, int32_t d) {
  if (d < 0) return 0;
  // Evaluated before a key is overwritten, since the keys after d still shape the path at d. With
  // keys at 0, 100 and 200 and d = 50, the key at 100 becomes the camera at 50 and two keys
  // remain.
  KeyFrame camera;
  EvaluateCamera(show, camera, 0, d, false);
  PictureTrack& track = show.track;
  // Key times count from the show's picture start (the first key's), as the camera was
  // evaluated: a later key's own stored picture start says nothing about where it lies.
  const int64_t start = show.PictureStart();
  for (int j = 0; j < track.keyCount && j < kMaxKeys; ++j) {
    if (start + int64_t(track.keys[j].time) > int64_t(d)) {
      track.keys[j] = camera;
      track.keys[j].time = int32_t(std::clamp<int64_t>(int64_t(d) - start, INT32_MIN, INT32_MAX));
      track.keyCount = j + 1;
      break;
    }
  }
  // The replaced key may be the first, whose duration the evaluated camera left at 0.
  track.keys[0].duration = float(show.duration);
  return 1;
}

void Seek(Show& show, int32_t time, bool redraw) {
  currentTime = std::clamp(time, int32_t(0), std::max(show.duration, int32_t(0)));
  // If the picture is unavailable, the current time has already moved but the camera and panes
  // stay as they were.
  if (!EnsurePicture(show, show.PictureAt(currentTime), true)) return;
  EvaluateCamera(show, WorkingCamera(), show.PictureAt(currentTime), currentTime, false);
  if (redraw) RepaintPanesForTime(currentTime);
}

}  // namespace vd
