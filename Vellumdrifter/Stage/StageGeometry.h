// Where the camera frame lies on the stage: its centre, corners (tilted, then rolled), roll
// marker and centre cross, the drag zones they make, and the camera path's points. Used by
// drawing, hit testing and resizing alike, so that what is drawn is what is grabbed.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/CrossPlatform/Geometry.h"
#include "Vellumdrifter/Doc/KeyFrame.h"

namespace vd {

// How the stage shows the picture: its zoom, the output aspect (height ÷ width), the scroll
// position and where the picture's top-left corner lies on the unscrolled stage.
struct StageView {
  float scale = 1.0f;
  float aspect = 0.75f;
  int32_t scrollX = 0, scrollY = 0;
  int32_t offsetX = 0, offsetY = 0;
};

struct FrameShape {
  int32_t cx = 0, cy = 0;  // centre in client pixels
  int32_t r = 0, u = 0;    // half width and half height
  Point corners[4];        // top-left, top-right, bottom-right, bottom-left, after roll
  Point marker;            // centre of the roll marker
  int32_t crossHalf = 0;   // half length of the centre cross's arms
};

// p turned about c by `degrees` (clockwise on the screen), each coordinate rounded by adding
// 0.5 and truncating toward zero.
Point RotatePoint(Point p, double degrees, Point c);

FrameShape FrameGeometry(const KeyFrame& camera, const StageView& view);

// The drag zone under a client point: kZoneMove inside the centre square, then the first
// corner whose handle holds the point (top-left rolls, or tilts with Ctrl or the extra
// button; the others resize), else kZoneNone.
int FrameHitZone(const FrameShape& shape, int mx, int my, uintptr_t modifiers);

// A key's point on the screen, and the first key whose point is within reach of (mx, my)
// (-1 for none).
Point KeyPoint(const KeyFrame& key, const StageView& view);
int KeyPointAt(const KeyFrame* keys, int count, const StageView& view, int mx, int my);

// The camera path in unscrolled stage pixels: for each pair of neighbouring keys its start
// and the ends of its 16 segments, the centre evaluated as the renderer moves it.
std::vector<Point> CameraPathPoints(const KeyFrame* keys, int count, int32_t easeType, const StageView& view);

}  // namespace vd
