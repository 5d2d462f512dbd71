// What the timeline draws, read back from its pixels and from the log of its texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimeLine/TimelineFixture.h"

namespace vdtest {
namespace {

constexpr vd::Color kRed = vd::RgbColor(255, 0, 0);
constexpr vd::Color kBlack = vd::RgbColor(0, 0, 0);
constexpr vd::Color kWhite = vd::RgbColor(255, 255, 255);
constexpr vd::Color kCyan = vd::RgbColor(0, 255, 255);
constexpr vd::Color kGrey = vd::RgbColor(0xc0, 0xc0, 0xc0);
constexpr vd::Color kDarkGrey = vd::RgbColor(0x80, 0x80, 0x80);

class TimelinePaintTest : public TimelineTest {
 protected:
  void SetUp() override {
    TimelineTest::SetUp();
    vd::currentTime = 170;  // the cursor out of the way
  }
  void PaintNow() {
    vd::headless::TextLog().clear();
    timeline->Paint();
  }
  int X(int32_t t) const { return timeline->TimeToX(t); }
  int Height() const {
    vd::Rect r;
    timeline->ClientRect(r);
    return r.bottom;
  }
  // The texts drawn in the timeline's window.
  std::vector<vd::headless::TextRecord> Texts(const std::string& text = "") const {
    std::vector<vd::headless::TextRecord> out;
    for (const auto& t : vd::headless::TextLog())
      if (t.surface == Surface() && (text.empty() || t.text == text)) out.push_back(t);
    return out;
  }
  // Whether the 12 x 12 marker with its left edge at x is drawn, in which colour.
  vd::Color MarkerAt(int x) const {
    EXPECT_EQ(At(x + 5, 16 + 4), kWhite) << "no key-hole at " << x;  // the key-hole
    EXPECT_EQ(At(x, 16 + 1), kCyan) << "no bar corner at " << x;      // a corner in the bar's colour
    return At(x + 1, 16 + 5);
  }
  int RedPixels(int left, int right, int y) const {
    int n = 0;
    for (int x = left; x < right; ++x) n += At(x, y) == kRed;
    return n;
  }
  // The same camera as key `from`: the move holds still between them.
  void SameCameraAs(int key, int from) {
    int32_t time = show->track.keys[key].time;
    show->track.keys[key] = show->track.keys[from];
    show->track.keys[key].time = time;
  }
};

TEST_F(TimelinePaintTest, RulerOfLightAndDarkBlocksLabelledEverySecondBlock) {
  PlaceKeys({0});
  OpenTimeline();
  PaintNow();
  const int h = Height();
  EXPECT_EQ(At(2, 20), kGrey);  // left edge
  EXPECT_EQ(At(30, 2), kGrey);
  EXPECT_EQ(At(30, 8), kGrey);
  EXPECT_EQ(At(90, 8), kDarkGrey);
  EXPECT_EQ(At(90, 2), kGrey);  // the top strip over the dark block
  EXPECT_EQ(At(150, 8), kGrey);
  EXPECT_EQ(At(210, 8), kDarkGrey);
  EXPECT_EQ(At(90, h - 20), kDarkGrey);
  EXPECT_EQ(At(150, h - 20), kGrey);
  EXPECT_EQ(At(150, 20), kCyan);  // the bar between
  EXPECT_EQ(At(150, 14), kBlack);  // and its frame

  std::vector<std::string> labels;
  for (const auto& t : Texts())
    if (t.colour == kWhite) {
      labels.push_back(t.text);
      EXPECT_EQ(t.y, h - 12);
      EXPECT_EQ(t.align, 6);
      EXPECT_EQ(t.x, 94 + 120 * int(labels.size() - 1));
    }
  // Content 1204 pixels wide at 10 frames per block: 10, 30, ..., 190 frames.
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels[0], "00:00:10");
  EXPECT_EQ(labels[1], "00:01:00");
  EXPECT_EQ(labels[9], "00:06:10");
}

TEST_F(TimelinePaintTest, CursorAtTheCurrentTime) {
  PlaceKeys({0});
  OpenTimeline();
  vd::currentTime = 50;
  PaintNow();
  EXPECT_EQ(At(X(50), 8), kRed);
  EXPECT_EQ(At(X(50), 20), kRed);
  EXPECT_EQ(At(X(50), Height() - 6), kRed);
  EXPECT_NE(At(X(50), 3), kRed);
  EXPECT_NE(At(X(50) + 3, 20), kRed);
  vd::currentTime = 0;  // never left of x = 3
  PaintNow();
  EXPECT_EQ(At(3, 40), kRed);
}

TEST_F(TimelinePaintTest, MarkersHoldsAndTheSelectedKey) {
  PlaceKeys({0, 40, 70, 100});
  SameCameraAs(1, 0);  // holds from key 0 to key 1, after the picture's name
  SameCameraAs(3, 2);  // and from key 2 to key 3
  OpenTimeline();
  vd::currentTime = 72;  // key 2 is at the current time
  PaintNow();

  EXPECT_EQ(show->selectedKey, 2);
  EXPECT_EQ(MarkerAt(6), kBlack);  // key 0 at the bar's inner left
  EXPECT_EQ(MarkerAt(X(40) - 6), kBlack);
  EXPECT_EQ(MarkerAt(X(70) - 6), kRed);
  EXPECT_EQ(MarkerAt(X(100) - 6), kBlack);

  auto name = Texts("harbour");
  ASSERT_EQ(name.size(), 1u);
  EXPECT_EQ(name[0].x, 6 + 14);
  EXPECT_EQ(name[0].y, 16);

  // Between keys 0 and 1: from after the name (4 + 8 + 42 + 14) to 8 before key 1, the
  // text in the middle of the gap.
  const int advance = vd::headless::GlyphAdvance(10, false);
  const int wt = 6 * advance;
  auto holds = Texts(" HOLD ");
  ASSERT_EQ(holds.size(), 2u);
  {
    int a = 4 + 8 + 7 * advance + 14, b = X(40) - 8, g = a + (b - wt - a) / 2;
    EXPECT_EQ(holds[0].x, g + wt - wt / 2);
    EXPECT_EQ(holds[0].y, 16);
    EXPECT_EQ(holds[0].align, 6);
    EXPECT_EQ(At(a, 22), kBlack);
    EXPECT_EQ(At(g - 1, 22), kBlack);
    EXPECT_EQ(At(g + wt, 22), kBlack);
    EXPECT_EQ(At(b - 1, 22), kBlack);
    EXPECT_EQ(At(b + 1, 22), kCyan);
  }
  {
    int a = X(70) + 8, b = X(100) - 8, g = a + (b - wt - a) / 2;
    EXPECT_EQ(holds[1].x, g + wt - wt / 2);
    EXPECT_EQ(At(a, 22), kBlack);
    EXPECT_EQ(At(b - 1, 22), kBlack);
  }
  // No hold where the camera moves.
  EXPECT_EQ(At(X(55), 22), kCyan);

  // The selection follows the current time on every repaint.
  vd::currentTime = 74;  // 4 frames from key 2: not at it
  PaintNow();
  EXPECT_EQ(show->selectedKey, -1);
  EXPECT_EQ(MarkerAt(X(70) - 6), kBlack);
  vd::currentTime = 37;
  PaintNow();
  EXPECT_EQ(show->selectedKey, 1);
  EXPECT_EQ(MarkerAt(X(40) - 6), kRed);
  EXPECT_EQ(link.editMenuRefreshes, 3 + 1);  // the first paint came with the window
}

TEST_F(TimelinePaintTest, AHoldTooShortForItsTextShowsNoText) {
  PlaceKeys({0, 100, 108});
  SameCameraAs(2, 1);  // 48 pixels apart: the gap of 32 has no room for " HOLD "
  OpenTimeline();
  PaintNow();
  EXPECT_TRUE(Texts(" HOLD ").empty());
  EXPECT_EQ(At(X(100) + 8, 22), kCyan);
}

TEST_F(TimelinePaintTest, EaseSignsAfterTheMarker) {
  struct Case {
    float ease;
    const char* sign;  // null: none
  } cases[] = {
      {1000, "<>"}, {2040, "<"}, {3001, ">"}, {4254, "="}, {4899, "="},
      // Below 900 the kind truncates to 0, as the motion reads it: eased in and out.
      {40, "<>"}, {899, "<>"},
      {0, nullptr}, {4900, nullptr}, {5000, nullptr}, {-2000, nullptr},
  };
  for (const Case& c : cases) {
    PlaceKeys({0, 60});
    show->track.keys[1].ease = c.ease;
    if (!timeline) OpenTimeline();
    PaintNow();
    std::vector<std::string> signs;
    for (const auto& t : Texts())
      if (t.x == X(60) - 6 + 14 && t.y == 16) signs.push_back(t.text);
    if (c.sign) {
      EXPECT_EQ(signs, std::vector<std::string>{c.sign}) << c.ease;
    } else {
      EXPECT_TRUE(signs.empty()) << c.ease;
    }
  }
  // The first key's sign comes before the name, which moves over for it.
  show->track.keys[0].ease = 3000;
  PaintNow();
  ASSERT_EQ(Texts(">").size(), 1u);
  EXPECT_EQ(Texts(">")[0].x, 6 + 14);
  EXPECT_EQ(Texts("harbour")[0].x, 6 + 20);
}

TEST_F(TimelinePaintTest, OverlappingMarkersGetARedRing) {
  struct Case {
    int32_t scale;
    bool ring;
  } cases[] = {{20, true}, {15, false}};  // 3 and 4 pixels per frame
  PlaceKeys({0, 60, 61});
  OpenTimeline();
  for (const Case& c : cases) {
    timeline->framesPer60 = c.scale;
    PaintNow();
    int x = X(61) - 6;
    // The ring around the later marker, from x - 6 to x + 22 and y 10 to 34.
    EXPECT_EQ(RedPixels(x + 4, x + 12, 10) > 0, c.ring) << c.scale;
    EXPECT_EQ(RedPixels(x - 6, x - 5, 22) + RedPixels(x - 6, x - 5, 21) > 0, c.ring) << c.scale;
  }
}

TEST_F(TimelinePaintTest, MarkersStayInsideTheContent) {
  PlaceKeys({0, 200});
  OpenTimeline();
  timeline->SetHorzScrollPos(timeline->contentWidth, false);
  PaintNow();
  const int hx = timeline->HorzScrollPos();
  ASSERT_GT(hx, 0);
  EXPECT_EQ(MarkerAt(timeline->contentWidth - 14 - hx), kBlack);
}

TEST_F(TimelinePaintTest, KeysOfADamagedShowAtTheEndsOfTimeAreNotDrawnOnTheOtherSide) {
  // Out of order, as only a damaged file has them: the key at the earliest time lies far left
  // of the pane, so the right end of the content shows only the latest key's marker.
  PlaceKeys({0, INT32_MIN, 40});
  OpenTimeline();
  timeline->SetHorzScrollPos(timeline->contentWidth, false);
  PaintNow();
  const int right = timeline->contentWidth - 14 - timeline->HorzScrollPos();
  ASSERT_GT(timeline->HorzScrollPos(), 0);
  EXPECT_EQ(At(right + 1, 16 + 5), kCyan) << "the earliest key is drawn at the right end";
}

TEST_F(TimelinePaintTest, AShowWithoutKeysDrawsTheBarAndTheCursor) {
  PlaceKeys({});
  OpenTimeline();
  vd::currentTime = 30;
  PaintNow();
  EXPECT_EQ(show->selectedKey, -1);
  EXPECT_EQ(At(40, 20), kCyan);
  EXPECT_EQ(At(X(30), 20), kRed);
  EXPECT_TRUE(Texts("harbour").empty());
}

}  // namespace
}  // namespace vdtest
