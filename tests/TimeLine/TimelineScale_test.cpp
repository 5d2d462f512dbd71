// The timeline's time mapping, scale, tolerances and place in the editor window.
#include <gtest/gtest.h>

#include "TimeLine/TimelineFixture.h"

namespace vdtest {
namespace {

TEST_F(TimelineTest, ChoosesTheScaleFromTheShowsLength) {
  struct Case {
    int32_t timeScale, duration, expected;
  } cases[] = {
      {3000, 60, 5},   {3000, 89, 5},   {3000, 90, 10},  {3000, 150, 10},
      {3000, 239, 10}, {3000, 240, 30}, {3000, 600, 30}, {2997, 600, 30},
      {2500, 600, 25}, {1000, 600, 10}, {0, 600, 1},  // a damaged rate still gives a scale
  };
  OpenTimeline();
  for (const Case& c : cases) {
    vd::timeScale = c.timeScale;
    timeline->ChooseScale(c.duration);
    EXPECT_EQ(timeline->framesPer60, c.expected) << c.duration << " frames at " << c.timeScale;
  }
}

TEST_F(TimelineTest, MapsTimesAndPixels) {
  OpenTimeline();
  timeline->framesPer60 = 5;  // 12 pixels per frame
  EXPECT_EQ(timeline->TimeToX(0), 4);
  EXPECT_EQ(timeline->TimeToX(10), 124);
  EXPECT_EQ(timeline->XToTime(3), 0);
  EXPECT_EQ(timeline->XToTime(-500), 0);
  EXPECT_EQ(timeline->XToTime(124), 10);
  EXPECT_EQ(timeline->XToTime(135), 10);  // truncated toward zero
  timeline->framesPer60 = 30;
  EXPECT_EQ(timeline->TimeToX(-31), -58);
  EXPECT_EQ(timeline->XToTime(64), 30);
  // Far times do not overflow.
  EXPECT_EQ(timeline->TimeToX(INT32_MAX), INT32_MAX);
  EXPECT_GT(timeline->XToTime(INT32_MAX), 0);
  // A scale that was never meant to be 0 maps as 1.
  timeline->framesPer60 = 0;
  EXPECT_EQ(timeline->TimeToX(1), 64);
}

TEST_F(TimelineTest, TolerancesFollowTheScale) {
  OpenTimeline();
  struct Case {
    int32_t scale, hit, drop;
  } cases[] = {{10, 4, 5}, {5, 2, 2}, {30, 4, 5}, {8, 4, 4}, {2, 1, 1}, {1, 1, 0}};
  for (const Case& c : cases) {
    timeline->framesPer60 = c.scale;
    EXPECT_EQ(timeline->HitTolerance(), c.hit) << c.scale;
    EXPECT_EQ(timeline->DropDeleteTime(), c.drop) << c.scale;
  }
}

TEST_F(TimelineTest, KeyHitWithinTheToleranceOnTheBarOnly) {
  PlaceKeys({0, 40, 100});
  OpenTimeline();
  ASSERT_EQ(timeline->framesPer60, 10);  // 6 pixels per frame
  const int y = 20;
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(40), y), 1);
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(43), y), 1);   // 3 frames away
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(44), y), -1);  // 4 frames away
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(37), y), 1);
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(36), y), -1);
  EXPECT_EQ(timeline->KeyHit(2, y), 0);
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(40), 13), -1);
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(40), 14), 1);
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(40), 30), 1);
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(40), 31), -1);
  timeline->framesPer60 = 5;  // at most 1 frame away
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(41), y), 1);
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(42), y), -1);
  // The picture's start shifts every key.
  show->SetPictureStart(10);
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(50), y), 1);
  EXPECT_EQ(timeline->KeyHit(timeline->TimeToX(40), y), -1);
}

TEST_F(TimelineTest, ContentWidthStopsAt32700) {
  OpenTimeline();
  timeline->framesPer60 = 5;
  timeline->SetLength(20000);  // would need 240 004 pixels
  EXPECT_EQ(timeline->contentWidth, 32700);
  timeline->SetLength(100);
  EXPECT_EQ(timeline->contentWidth, 1204);
  timeline->SetLength(-50);  // a damaged length is an empty show
  EXPECT_EQ(timeline->contentWidth, 4);
}

TEST_F(TimelineTest, SitsRightAlignedUnderTheStage) {
  struct Case {
    int32_t duration, expectedLeft;
  } cases[] = {
      // 768 pixels between the margins; the timeline takes at most 7/8 of them (672) ...
      {200, 784 - 672},
      // ... and never more than its content.
      {50, 784 - (50 * 12 + 4 - 1)},
  };
  for (const Case& c : cases) {
    show->duration = c.duration;
    OpenTimeline();
    vd::headless::WindowInfo info;
    ASSERT_TRUE(vd::headless::GetWindowInfo(timeline->Handle(), info));
    EXPECT_EQ(info.windowRect.left, c.expectedLeft) << c.duration;
    EXPECT_EQ(info.windowRect.right, kEditorWidth - 16);
    EXPECT_EQ(info.windowRect.top, kEditorHeight - 16 - 84 + 16);
    EXPECT_EQ(info.windowRect.bottom, kEditorHeight - 16);
    EXPECT_EQ(info.hBar.max, timeline->contentWidth);
    EXPECT_EQ(info.hBar.page, info.windowRect.right - info.windowRect.left);
    EXPECT_TRUE(info.hBar.shown);
    EXPECT_FALSE(info.vBar.shown);
    EXPECT_TRUE(info.visible);
    EXPECT_EQ(vd::WindowSlot<vd::TimelinePane>::Live(), timeline.get());
    timeline.reset();
    EXPECT_EQ(vd::WindowSlot<vd::TimelinePane>::Live(), nullptr);
  }
}

TEST_F(TimelineTest, FollowsTheEditorWindowWhenItMoves) {
  OpenTimeline();
  editor->MoveTo(vd::MakeRect(100, 50, 1100, 750), false);
  vd::headless::PostEvent(timeline->Handle(), vd::msg::kSize, 0, vd::PackMouse(1000, 700));
  Pump();
  vd::headless::WindowInfo info;
  ASSERT_TRUE(vd::headless::GetWindowInfo(timeline->Handle(), info));
  EXPECT_EQ(info.windowRect.right, 1100 - 16);
  EXPECT_EQ(info.windowRect.bottom, 750 - 16);
  EXPECT_EQ(info.windowRect.left, 1084 - (968 - 968 / 8));
}

TEST_F(TimelineTest, KeepsTheCurrentTimeInView) {
  show->duration = 3000;  // 100 seconds: 30 frames per 60 pixels, 6004 pixels
  OpenTimeline();
  ASSERT_EQ(timeline->framesPer60, 30);
  vd::Rect client;
  ASSERT_TRUE(timeline->ClientRect(client));
  vd::currentTime = 100;  // x = 204, in view
  timeline->KeepTimeVisible();
  EXPECT_EQ(timeline->HorzScrollPos(), 0);
  vd::currentTime = 2000;  // x = 4004
  timeline->KeepTimeVisible();
  EXPECT_EQ(timeline->HorzScrollPos(), 4004 - client.right / 2);
  // Painted at the new place: the cursor is in the middle of the window.
  EXPECT_EQ(At(client.right / 2, 40), vd::RgbColor(255, 0, 0));
  vd::currentTime = 0;
  timeline->KeepTimeVisible();
  EXPECT_EQ(timeline->HorzScrollPos(), 0);
}

TEST(TimelineScaleSteps, EnlargeAndContract) {
  struct Case {
    int32_t scale, f, enlarged, contracted;
  } cases[] = {
      {40, 30, 60, 20},   {1000, 30, 1920, 500}, {12, 30, 24, 5}, {5, 30, 10, 5},
      {1920, 30, 1920, 960}, {10, 10, 20, 5},   {5, 10, 10, 2},   {2, 10, 4, 2},
      {3, 3, 6, 1},       {1, 3, 2, 1},          {1, 1, 2, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vd::EnlargedScale(c.scale, c.f), c.enlarged) << c.scale << " at " << c.f;
    EXPECT_EQ(vd::ContractedScale(c.scale, c.f), c.contracted) << c.scale << " at " << c.f;
  }
  // However often it is contracted, at any rate, the scale stays a divisor.
  for (int32_t f = 1; f <= 60; ++f) {
    int32_t v = 64 * f;
    for (int step = 0; step < 20; ++step) v = vd::ContractedScale(v, f);
    EXPECT_GE(v, 1) << f;
    EXPECT_GE(vd::EnlargedScale(v, f), v) << f;
  }
}

}  // namespace
}  // namespace vdtest
