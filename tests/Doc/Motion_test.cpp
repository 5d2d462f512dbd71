#include "Vellumdrifter/Doc/Motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Common/Utilities/Spline.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {
namespace {

KeyFrame Key(int32_t time, float x, float ease = 0) {
  KeyFrame k;
  k.time = time;
  k.centerX = x;
  k.ease = ease;
  return k;
}

double At(const std::vector<KeyFrame>& keys, int32_t t, int32_t mode, bool second = false) {
  return EvaluatePath(int(keys.size()), keys.data(), kFieldCenterX, t, second, mode);
}

TEST(EaseCurve, EndsAndMiddle) {
  EXPECT_NEAR(EaseCurve(0.0, 0.5, 0.5), 0.0, 1e-4);
  EXPECT_NEAR(EaseCurve(1.0, 0.5, 0.5), 1.0, 1e-4);
  EXPECT_DOUBLE_EQ(EaseCurve(0.5, 0.5, 0.5), 0.5);
  // Halfway up the slow-in: the two ramps have equal areas, so (1 + sin(1.5707 × 0.5 − 1.5707)) ÷ 2,
  // with the quarter turn taken as 1.5707 (π ÷ 2 in full would give 0.1464466).
  EXPECT_NEAR(EaseCurve(0.25, 0.5, 0.5), 0.1464636381, 1e-9);
  // A slow-in that ends at 0.8 moves linearly after it.
  double a = EaseCurve(0.85, 0.8, 1.0), b = EaseCurve(0.9, 0.8, 1.0), c = EaseCurve(0.95, 0.8, 1.0);
  EXPECT_NEAR(b - a, c - b, 1e-12);
  EXPECT_LT(EaseCurve(0.1, 0.8, 1.0) - EaseCurve(0.05, 0.8, 1.0), b - a);
}

TEST(EvaluatePath, OneKeyHoldsEverywhere) {
  std::vector<KeyFrame> keys = {Key(10, 42.5f)};
  for (int t : {-5, 0, 10, 1000}) EXPECT_EQ(At(keys, t, 0), 42.5);
}

TEST(EvaluatePath, TwoKeysEaseAndCurves) {
  std::vector<KeyFrame> keys = {Key(0, 100), Key(100, 300)};
  EXPECT_DOUBLE_EQ(At(keys, 50, 0 | kStraightBit), 200.0);      // eased straight: halfway
  EXPECT_DOUBLE_EQ(At(keys, 50, 0), 100 + 0.375 * 200);          // curve leaves with zero velocity
  EXPECT_DOUBLE_EQ(At(keys, 25, 3 | kStraightBit), 150.0);       // linear
  EXPECT_DOUBLE_EQ(At(keys, 100, 3), 300.0);                     // at the last key
  EXPECT_DOUBLE_EQ(At(keys, 500, 3), 300.0);                     // after it
  EXPECT_DOUBLE_EQ(At(keys, -1, 3), 300.0);                      // before the first key: the last value
  EXPECT_DOUBLE_EQ(At(keys, 10, kEaseStep), 100.0);              // step
}

TEST(EvaluatePath, SecondFieldIsHalfAFrameLater) {
  std::vector<KeyFrame> keys = {Key(0, 0), Key(10, 100)};
  EXPECT_DOUBLE_EQ(At(keys, 3, 3 | kStraightBit, true), 35.0);
  EXPECT_DOUBLE_EQ(At(keys, 3, 3 | kStraightBit, false), 30.0);
}

TEST(EvaluatePath, PerKeyEaseCodes) {
  // 1001: in and out with speed 1 (the straight bit), along a straight line, whatever the show
  // says: ramps to 0.495 and from 0.505, each of area 2 × 0.495 × 0.3183294 = 0.3151461, so at
  // s = 0.3 the share is 0.3151461 × (1 + sin(1.5707 × 0.3 ÷ 0.495 − 1.5707)) ÷ 0.6402922.
  std::vector<KeyFrame> keys = {Key(0, 0, 1001), Key(100, 1000)};
  EXPECT_NEAR(At(keys, 30, 3), 206.7074513150, 1e-8);
  EXPECT_DOUBLE_EQ(At(keys, 50, 3), 500.0);
  // 2020: slow-in (kind 1) with speed 20 ends its ramp at 0.8, then moves linearly: at 0.9 the
  // eased s is (0.5093271 + 0.1) ÷ 0.7093271 = 0.8590213. The curved path of two keys leaves
  // with velocity 0 and arrives with 1000: 2000 s² − 1000 s³.
  std::vector<KeyFrame> in = {Key(0, 0, 2020), Key(100, 1000)};
  EXPECT_NEAR(At(in, 90, 16), 841.9482666166, 1e-8);
}

TEST(EvaluatePath, MiddleTangentDamped) {
  // Changes of 100 and 1 damp the tangent at the middle key by 3 × 1 ÷ 100 to
  // 0.03 × (101 − 0) ÷ 2 = 1.515; the first segment is then 298.485 s² − 198.485 s³, at s = 0.5
  // 49.810625 (undamped, with a tangent of 50.5, it would be 43.6875).
  std::vector<KeyFrame> keys = {Key(0, 0), Key(10, 100), Key(20, 101)};
  EXPECT_NEAR(At(keys, 5, 3), 49.810625, 1e-12);
  // The default kind 0 with three keys eases the first segment in: halfway through it s becomes
  // 1 + sin(1.5707 × 0.5 − 1.5707) = 0.2929273, where the same cubic is at 20.6229933.
  EXPECT_NEAR(At(keys, 5, 0), 20.6229932781, 1e-9);
}

TEST(EvaluatePath, HostileValuesStayDefined) {
  // Coincident key times and ease codes far out of range: the path stays finite, between the
  // keys' positions give or take the curve's overshoot, and holds the last key after it.
  std::vector<KeyFrame> finite = {Key(0, 0, 3.0e38f), Key(0, 1000, -5), Key(10, 1000, 99999)};
  for (int t = -2; t < 14; ++t) {
    double v = At(finite, t, 0);
    EXPECT_TRUE(std::isfinite(v)) << t;
    EXPECT_GE(v, 0.0) << t;
    EXPECT_LE(v, 1001.0) << t;
  }
  EXPECT_EQ(At(finite, 13, 0), 1000.0);
  // A position that is not a number: evaluated without undefined behaviour (the sanitizer
  // build checks the conversions).
  std::vector<KeyFrame> keys = {Key(0, 0, 3.0e38f), Key(0, 1e30f, -5), Key(5, NAN)};
  for (int t = -2; t < 8; ++t) (void)At(keys, t, 0);
}

class ShowMotion : public ::testing::Test {
 protected:
  Show show;
};

TEST_F(ShowMotion, CameraUsesStraightRotationsAndStepEase) {
  show.easeType = 0;
  show.track.keyCount = 3;
  show.track.keys[0] = Key(0, 0);
  show.track.keys[1] = Key(10, 100, 4001);
  show.track.keys[2] = Key(20, 200);
  show.track.keys[0].roll = 0;
  show.track.keys[1].roll = 90;
  show.track.keys[2].roll = 0;
  KeyFrame cam;
  EvaluateCamera(show, cam, 0, 15, false);
  EXPECT_FLOAT_EQ(cam.roll, 45.0f);        // key 1: kind 3 ("None"), odd code: straight
  EXPECT_FLOAT_EQ(cam.ease, 4001.0f);      // the ease code steps
  EXPECT_FLOAT_EQ(cam.centerX, 150.0f);
  EvaluateCamera(show, cam, 0, 5, false);
  EXPECT_FLOAT_EQ(cam.ease, 0.0f);
  // An even code asks for curves even for the rotations.
  show.track.keys[1].ease = 4000;
  EvaluateCamera(show, cam, 0, 15, false);
  EXPECT_GT(cam.roll, 50.0f);
  EXPECT_EQ(cam.time, 0);
  EXPECT_EQ(cam.height, 0.0f);
}

TEST_F(ShowMotion, TrimKeepsCameraAtCut) {
  show.duration = 100;
  show.track.keyCount = 3;
  show.track.keys[0] = Key(0, 0);
  show.track.keys[1] = Key(50, 500);
  show.track.keys[2] = Key(100, 1000);
  KeyFrame before;
  EvaluateCamera(show, before, 0, 60, false);
  show.duration = 60;
  EXPECT_EQ(TrimToDuration(show, 60), 1);
  ASSERT_EQ(show.track.keyCount, 3);
  EXPECT_EQ(show.track.keys[2].time, 60);
  EXPECT_FLOAT_EQ(show.track.keys[2].centerX, before.centerX);
  EXPECT_EQ(show.track.keys[0].duration, 60.0f);
  KeyFrame after;
  EvaluateCamera(show, after, 0, 60, false);
  EXPECT_FLOAT_EQ(after.centerX, before.centerX);
  EXPECT_EQ(TrimToDuration(show, -1), 0);
}

TEST_F(ShowMotion, TrimPlacesCutKeyAtCutWhateverPictureStartKeysCarry) {
  // Later keys of a stored show may carry a picture start of their own (the first key's counts,
  // and it is 0 once the picture is loaded): the key that takes the camera at the cut lies at
  // the cut, not that much earlier on top of the key before it, and a cut between the key at 50
  // and the next keeps the key at 50, its own picture start of 10 notwithstanding.
  for (int32_t cut : {60, 55}) {
    show.duration = 100;
    show.track.keyCount = 3;
    show.track.keys[0] = Key(0, 0);
    show.track.keys[1] = Key(50, 500);
    show.track.keys[2] = Key(100, 1000);
    show.track.keys[1].pictureStart = 10;
    show.track.keys[2].pictureStart = 10;
    KeyFrame before;
    EvaluateCamera(show, before, 0, cut, false);
    show.duration = cut;
    EXPECT_EQ(TrimToDuration(show, cut), 1) << cut;
    ASSERT_EQ(show.track.keyCount, 3) << cut;
    EXPECT_EQ(show.track.keys[1].time, 50) << cut;
    EXPECT_FLOAT_EQ(show.track.keys[1].centerX, 500.0f) << cut;
    EXPECT_EQ(show.track.keys[2].time, cut) << cut;
    EXPECT_FLOAT_EQ(show.track.keys[2].centerX, before.centerX) << cut;
    EXPECT_EQ(show.track.keys[2].pictureStart, 0.0f) << cut;
  }
}

}  // namespace
}  // namespace vd
