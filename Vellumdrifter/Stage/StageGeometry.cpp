/*
 * Turns cameras and keys, given in picture coordinates, into whole pixels for drawing and hit
 * testing. A frame is scaled, shifted by scroll and offset, tilted and lastly rolled about its
 * centre; the zone test then works from that finished shape alone. Frame and key points have the
 * scroll subtracted, while the path leaves it out because painting moves the drawing origin
 * instead. Coordinates are summed in 64 bits and pass through Saturate before they are narrowed.
 */
#include "Vellumdrifter/Stage/StageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/CrossPlatform/Events.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Stage/StageConstants.h"

namespace vd {

namespace {
using namespace stage;

// Screen coordinates are kept within a million pixels of the stage's corner, so that a camera
// read from a damaged show overflows no sum here or in the drawing (whose own coordinates end
// at 27 bits), and no line of it is traced across a billion pixels; real frames never come near.
constexpr int64_t kCoordinateLimit = int64_t(1) << 20;
int32_t Saturate(int64_t v) { return int32_t(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)); }
// Float arguments land here by promotion. A plain int32_t would be ambiguous between the two
// overloads, one more reason for the int64_t casts at the calls.
int32_t Saturate(double v) { return Saturate(TruncToInt64(v)); }
}  // namespace

Point RotatePoint(Point p, double degrees, Point c) {
  double theta = degrees * std::numbers::pi / 180.0;
  double ddx = double(p.x) - double(c.x), ddy = double(p.y) - double(c.y);
  double cs = std::cos(theta), sn = std::sin(theta);
  Point out;
  // The rounding acts on the offset from c, not on the final coordinate: at 0 degrees an offset of
  // 10 gives 10.5 and then 10, while -10 gives -9.5 and then -9.
  out.x = Saturate(int64_t(c.x) + TruncToInt64(cs * ddx - sn * ddy + 0.5));
  out.y = Saturate(int64_t(c.y) + TruncToInt64(sn * ddx + cs * ddy + 0.5));
  return out;
}

FrameShape FrameGeometry(const KeyFrame& camera, const StageView& view) {
  const float s = view.scale;
  FrameShape f;
  f.cx = Saturate(int64_t(Saturate(camera.centerX * s)) - view.scrollX + view.offsetX);
  f.cy = Saturate(int64_t(Saturate(camera.centerY * s)) - view.scrollY + view.offsetY);
  f.r = Saturate(double(s * camera.width) * 0.5);
  f.u = Saturate(float(f.r) * view.aspect);
  // Tilt skews the rectangle into a trapezoid. With r = 160, a tiltX of 90 gives dx = 80: the top
  // edge shrinks from 320 to 160 and the bottom grows to 480. tiltY does the same to the left and
  // right edges.
  const int64_t dx = Saturate(camera.tiltX / 180.0f * float(f.r));
  const int64_t dy = Saturate(camera.tiltY / 180.0f * float(f.u));
  const int64_t cx = f.cx, cy = f.cy, r = f.r, u = f.u;
  const Point centre{f.cx, f.cy};
  const Point before[4] = {
      {Saturate(cx - r + dx), Saturate(cy - u + dy)},
      {Saturate(cx + r - dx), Saturate(cy - u - dy)},
      {Saturate(cx + r + dx), Saturate(cy + u + dy)},
      {Saturate(cx - r - dx), Saturate(cy + u - dy)},
  };
  for (int i = 0; i < 4; ++i) f.corners[i] = RotatePoint(before[i], camera.roll, centre);
  // The inset is added before the roll, so the marker turns with its corner.
  f.marker = RotatePoint(Point{Saturate(int64_t(before[0].x) + kMarkerInset), Saturate(int64_t(before[0].y) + kMarkerInset)},
                         camera.roll, centre);
  const int32_t eighth = f.r / kCrossDivisor;
  f.crossHalf = eighth >= kCrossLong ? eighth : kCrossShort;
  return f;
}

// The centre square reaches u both ways, ignores roll and tilt, and is tested first, so it wins
// where a small frame's handles overlap it.
int FrameHitZone(const FrameShape& f, int mx, int my, uintptr_t modifiers) {
  if (PointInRect(MakeRect(f.cx - f.u, f.cy - f.u, f.cx + f.u, f.cy + f.u), mx, my)) return kZoneMove;
  const int32_t t = std::max(f.r / kHandleDivisor, kHandleMinimum);
  for (int i = 0; i < 4; ++i) {
    const Point& p = f.corners[i];
    if (!PointInRect(MakeRect(p.x - t, p.y - t, p.x + t, p.y + t), mx, my)) continue;
    if (i > 0) return kZoneResize;
    return (modifiers & (kCtrlHeld | kExtraButtonHeld)) ? kZoneTilt : kZoneRoll;
  }
  return kZoneNone;
}

Point KeyPoint(const KeyFrame& key, const StageView& view) {
  return Point{Saturate(int64_t(view.offsetX) + Saturate(view.scale * key.centerX) - view.scrollX),
               Saturate(int64_t(view.offsetY) + Saturate(view.scale * key.centerY) - view.scrollY)};
}

// Where key points overlap, the lowest index wins.
int KeyPointAt(const KeyFrame* keys, int count, const StageView& view, int mx, int my) {
  for (int i = 0; i < count; ++i) {
    Point k = KeyPoint(keys[i], view);
    if (std::abs(int64_t(k.x) - mx) < kKeyPointReach && std::abs(int64_t(k.y) - my) < kKeyPointReach) return i;
  }
  return -1;
}

std::vector<Point> CameraPathPoints(const KeyFrame* keys, int count, int32_t easeType, const StageView& view) {
  std::vector<Point> points;
  if (count < 2) return points;
  const float s = view.scale;
  auto at = [&](double x, double y) {
    return Point{Saturate(int64_t(view.offsetX) + Saturate(double(s) * x)),
                 Saturate(int64_t(view.offsetY) + Saturate(double(s) * y))};
  };
  // Each pair contributes its own run of 17 points, so three keys give 34; an inner key appears
  // both as the end of one run and the start of the next, and the painter steps through in runs of
  // that length.
  points.reserve(size_t(count - 1) * (kPathSegments + 1));
  for (int i = 0; i + 1 < count; ++i) {
    const int32_t t0 = keys[i].time, t1 = keys[i + 1].time;
    points.push_back(Point{Saturate(int64_t(view.offsetX) + Saturate(s * keys[i].centerX)),
                           Saturate(int64_t(view.offsetY) + Saturate(s * keys[i].centerY))});
    // One sixteenth of the time between the keys: for 0 and 1000 it is 62.5, so the first sample
    // falls at 62 and the sixteenth at 1000.
    const double span = kPathStep * (double(t1) - double(t0));
    for (int j = 1; j <= kPathSegments; ++j) {
      const int32_t t = Saturate(int64_t(t0) + TruncToInt64(j * span));
      double x = EvaluatePath(count, keys, kFieldCenterX, t, false, easeType);
      double y = EvaluatePath(count, keys, kFieldCenterY, t, false, easeType);
      points.push_back(at(x, y));
    }
  }
  return points;
}

}  // namespace vd
