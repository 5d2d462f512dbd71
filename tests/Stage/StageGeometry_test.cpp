#include "Vellumdrifter/Stage/StageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Vellumdrifter/Doc/Motion.h"
#include "Common/CrossPlatform/Events.h"
#include "Vellumdrifter/Stage/StageConstants.h"

namespace vd {
namespace {

KeyFrame Camera(float x, float y, float w, float tiltX, float tiltY, float roll) {
  KeyFrame k;
  k.centerX = x;
  k.centerY = y;
  k.width = w;
  k.tiltX = tiltX;
  k.tiltY = tiltY;
  k.roll = roll;
  return k;
}

StageView View(int hx = 0, int vy = 0, int ox = 0, int oy = 0) {
  StageView v;
  v.scale = 0.5f;
  v.aspect = 0.75f;
  v.scrollX = hx;
  v.scrollY = vy;
  v.offsetX = ox;
  v.offsetY = oy;
  return v;
}

TEST(RotatePoint, AddsHalfAndTruncatesTowardZero) {
  // Offsets -2.4 and 2.6 along x: -1.9 truncates to -1, 3.1 to 3.
  const Point c{100, 100};
  EXPECT_EQ(RotatePoint(Point{98, 100}, 0, c).x, 99);
  EXPECT_EQ(RotatePoint(Point{103, 100}, 0, c).x, 103);
  // A quarter turn clockwise on the screen: right of the centre goes below it.
  Point p = RotatePoint(Point{110, 100}, 90, c);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 110);
  p = RotatePoint(Point{100, 90}, 90, c);  // above goes right; -10 + 0.5 truncates to -9
  EXPECT_EQ(p.x, 110);
  EXPECT_EQ(p.y, 100);
  p = RotatePoint(Point{110, 100}, -90, c);
  EXPECT_EQ(p.y, 91);
}

// Worked by hand at zoom 0.5 and aspect 0.75 for a camera at (400, 300), width 200: centre
// (200, 150), r = 50, u = 37, before roll P0 (150, 113), P2 (250, 187). Turning by any angle,
// 0 included, adds 0.5 and truncates, so offsets to the left and above come one pixel in.
TEST(FrameGeometry, CornersMarkerAndCrossForRollsAndTilts) {
  struct Case {
    const char* what;
    KeyFrame camera;
    StageView view;
    Point centre;
    Point corners[4];
    Point marker;
    int cross;
  } cases[] = {
      {"plain", Camera(400, 300, 200, 0, 0, 0), View(), {200, 150}, {{151, 114}, {250, 114}, {250, 187}, {151, 187}},
       {158, 121}, 6},
      // P0 (-50, -37) from the centre turns to (37, -49.5 -> -49): the top-right corner.
      {"roll 90", Camera(400, 300, 200, 0, 0, 90), View(), {200, 150},
       {{237, 101}, {237, 200}, {164, 200}, {164, 101}}, {230, 108}, 6},
      // dx = 45/180 * 50 = 12, dy = -90/180 * 37 = -18.5 -> -18: the top edge narrows, the
      // left edge lengthens.
      {"tilts", Camera(400, 300, 200, 45, -90, 0), View(), {200, 150},
       {{163, 96}, {238, 132}, {262, 169}, {139, 205}}, {170, 103}, 6},
      {"scrolled and centred, roll 30", Camera(400, 300, 200, 0, 0, 30), View(30, 40, 10, 5), {180, 115},
       {{156, 59}, {242, 109}, {205, 172}, {119, 122}}, {159, 69}, 6},
      {"roll -45 with both tilts", Camera(400, 300, 200, 20, 30, -45), View(), {200, 150},
       {{147, 160}, {201, 89}, {269, 143}, {184, 211}}, {157, 160}, 6},
      // r = 10: an eighth is 1, so the cross keeps its short arms of 4.
      {"small", Camera(400, 300, 40, 0, 0, 0), View(), {200, 150}, {{191, 144}, {210, 144}, {210, 157}, {191, 157}},
       {198, 150}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameShape f = FrameGeometry(c.camera, c.view);
    EXPECT_EQ(f.cx, c.centre.x);
    EXPECT_EQ(f.cy, c.centre.y);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(f.corners[i].x, c.corners[i].x) << "corner " << i;
      EXPECT_EQ(f.corners[i].y, c.corners[i].y) << "corner " << i;
    }
    EXPECT_EQ(f.marker.x, c.marker.x);
    EXPECT_EQ(f.marker.y, c.marker.y);
    EXPECT_EQ(f.crossHalf, c.cross);
  }
  FrameShape f = FrameGeometry(Camera(400, 300, 200, 0, 0, 0), View());
  EXPECT_EQ(f.r, 50);
  EXPECT_EQ(f.u, 37);
}

TEST(FrameGeometry, DamagedCamerasStayFinite) {
  const float nan = std::nanf(""), huge = 3e38f;
  for (KeyFrame k : {Camera(nan, nan, nan, nan, nan, nan), Camera(huge, -huge, huge, huge, -huge, huge),
                     Camera(-huge, huge, -huge, 0, 0, 1e9f)}) {
    FrameShape f = FrameGeometry(k, View(5000, 5000, 4000, 4000));
    for (const Point& p : f.corners) {
      EXPECT_LE(std::abs(int64_t(p.x)), int64_t(1) << 31);
      EXPECT_LE(std::abs(int64_t(p.y)), int64_t(1) << 31);
    }
    (void)FrameHitZone(f, 0, 0, 0);
  }
}

TEST(FrameHitZone, ZonesInTheirOrder) {
  using namespace stage;
  const FrameShape f = FrameGeometry(Camera(400, 300, 200, 0, 0, 0), View());
  struct Case {
    int x, y;
    uintptr_t modifiers;
    int zone;
  } cases[] = {
      {200, 150, 0, kZoneMove},         {237, 187, 0, kZoneMove},        // the square's edge is inside
      {238, 150, 0, kZoneNone},         {151, 114, 0, kZoneRoll},        // top-left corner rolls
      {143, 106, 0, kZoneRoll},         {142, 106, 0, kZoneNone},        // handles of t = 50 / 6 = 8
      {151, 114, kCtrlHeld, kZoneTilt}, {151, 114, kExtraButtonHeld, kZoneTilt},
      {151, 114, kShiftHeld, kZoneRoll}, {250, 114, kCtrlHeld, kZoneResize},
      {258, 195, 0, kZoneResize},       {259, 187, 0, kZoneNone},
      {151, 187, 0, kZoneResize},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameHitZone(f, c.x, c.y, c.modifiers), c.zone) << c.x << "," << c.y;

  // So small that the handles (at least 4) reach over the centre: the move square is tested
  // first, so the centre moves the frame instead of rolling it.
  const FrameShape tiny = FrameGeometry(Camera(400, 300, 10, 0, 0, 0), View());
  ASSERT_LT(tiny.u, 4);
  EXPECT_EQ(FrameHitZone(tiny, 200, 150, 0), kZoneMove);
  EXPECT_EQ(FrameHitZone(tiny, 197, 147, 0), kZoneRoll);
}

TEST(CameraPath, SixteenSegmentsPerPairThroughTheKeys) {
  KeyFrame keys[3] = {Camera(100, 100, 100, 0, 0, 0), Camera(300, 200, 100, 0, 0, 0), Camera(300, 600, 100, 0, 0, 0)};
  keys[1].time = 32;
  keys[2].time = 42;
  // Straight lines and no slowing: the centre moves evenly.
  const int32_t mode = kStraightBit | 3;
  StageView view = View(500, 500, 7, 3);  // the path ignores the scroll position
  std::vector<Point> p = CameraPathPoints(keys, 3, mode, view);
  ASSERT_EQ(p.size(), 34u);
  EXPECT_EQ(p[0].x, 7 + 50);
  EXPECT_EQ(p[0].y, 3 + 50);
  EXPECT_EQ(p[8].x, 7 + 100);  // t = 16, halfway
  EXPECT_EQ(p[8].y, 3 + 75);
  EXPECT_EQ(p[16].x, 7 + 150);
  EXPECT_EQ(p[16].y, 3 + 100);
  // Ten frames in sixteen steps: t = trunc(j * 0.625), so the first step stays at the key.
  EXPECT_EQ(p[17].y, 3 + 100);
  EXPECT_EQ(p[18].y, p[17].y);
  EXPECT_EQ(p[19].y, 3 + 120);  // t = 33: a tenth of the way from 200 to 600
  EXPECT_EQ(p[33].y, 3 + 300);
  // Curved and eased, the ends still meet the keys.
  p = CameraPathPoints(keys, 3, 0, view);
  EXPECT_EQ(p[16].x, 7 + 150);
  EXPECT_EQ(p[33].y, 3 + 300);
  EXPECT_TRUE(CameraPathPoints(keys, 1, 0, view).empty());
}

TEST(KeyPointAt, WithinSevenPixelsOfTheScrolledPoint) {
  KeyFrame keys[2] = {Camera(100, 100, 100, 0, 0, 0), Camera(300, 200, 100, 0, 0, 0)};
  StageView view = View(60, 10);
  // Key 1 is at (150 - 60, 100 - 10) on the screen.
  EXPECT_EQ(KeyPointAt(keys, 2, view, 90, 90), 1);
  EXPECT_EQ(KeyPointAt(keys, 2, view, 97, 83), 1);
  EXPECT_EQ(KeyPointAt(keys, 2, view, 98, 90), -1);
  EXPECT_EQ(KeyPointAt(keys, 2, view, 150, 100), -1);
  EXPECT_EQ(KeyPointAt(keys, 2, view, -10, 40), 0);
}

}  // namespace
}  // namespace vd
