#include "Common/Utilities/ColorChooser.h"

#include <string>

#include "Common/CrossPlatform/native/Headless.h"
#include "Common/Utilities/ColorConvert.h"
#include "CrossPlatform/ToolkitFixture.h"

namespace vd {
namespace {

using vdtest::TestPane;
using vdtest::ToolkitTest;

// The panel at (30, 20): centre cx = 145, content top y0 = 60. Row D of a pointer at py is
// (py - 42) / 18: sliders 1..3, mode buttons 4..6, grey ramp 7, hue ramp 8.
class ColorChooserTest : public ToolkitTest {
 protected:
  static constexpr int kX = 30, kY = 20, kCx = kX + 115;
  // The middle of row d: row 1 gives y = 69, and (69 - 42) / 18 is 1.
  static int RowY(int d) { return kY + 22 + 18 * d + 9; }
  void SetUp() override {
    ToolkitTest::SetUp();
    pane->MoveTo(MakeRect(100, 50, 500, 350), false);
    // White makes untouched pixels easy to tell from the grey panel.
    headless::FillSurface(surface, 0xFFFFFF);
    SetColorChooserMode(1);
  }
  void Post(uint32_t message, int x, int y, WindowHandle w = nullptr) {
    headless::PostMouse(w ? w : pane->Handle(), message, x, y);
  }
  void Drag(int row, int px) {
    Post(msg::kLButtonDown, kCx + 10, RowY(row));
    Post(msg::kMouseMove, px, RowY(row));
    Post(msg::kLButtonUp, px, RowY(row));
  }
  void PressOk() { Post(msg::kLButtonUp, kCx + 75, kY + 210); }
  // The colour goes in as the starting value and comes back as the answer; the result is 1 for OK
  // and 0 for every other way out.
  int Run(uint32_t& colour) { return ColorChooser(pane, kX, kY, colour, "Choose Color"); }
  bool Logged(const char* text) const {
    for (const auto& r : headless::TextLog())
      if (r.text == text) return true;
    return false;
  }
};

TEST_F(ColorChooserTest, NoParentGivesZeroAndDrawsNothing) {
  uint32_t c = 0x123456;
  EXPECT_EQ(ColorChooser(nullptr, kX, kY, c, "Choose Color"), 0);
  EXPECT_EQ(c, 0x123456u);
  EXPECT_EQ(At(kX + 10, kY + 10), 0xFFFFFFu);
}

// The expected values follow dx * 20 / 7, limited to the channel's range: 35 gives 100, 84 gives
// 240, 90 gives 257 and so 255, and -20 gives 0.
TEST_F(ColorChooserTest, SliderDragFollowsTheDistanceFromTheCentre) {
  struct Case {
    int mode, row, dx;
    uint32_t start;
    int channelValue;  // red, green, blue or hue, luminance, saturation after the drag
  } cases[] = {{0, 1, 90, 0x000000, 255}, {0, 2, 35, 0x000000, 100}, {0, 3, -20, 0xFF0000, 0},
               {1, 2, 84, 0x808080, 240}, {1, 2, 35, 0x808080, 100}, {0, 0, 35, 0x000000, 100}};
  for (const Case& c : cases) {
    SetColorChooserMode(c.mode);
    uint32_t colour = c.start;
    Drag(c.row, kCx + c.dx);
    PressOk();
    ASSERT_EQ(Run(colour), 1);
    EXPECT_EQ(colour >> 24, 0u);
    int channel = c.row == 0 ? 1 : c.row;  // the title row drags the first channel
    int got;
    if (c.mode == 0) {
      // Red is in the low byte, so channel 1 needs no shift and channel 3, blue, is shifted by 16.
      got = int((colour >> (8 * (channel - 1))) & 255);
    } else {
      Hls h = RgbToHls(RedOf(colour), GreenOf(colour), BlueOf(colour));
      got = channel == 1 ? h.hue : channel == 2 ? h.luminance : h.saturation;
    }
    // Hue, luminance and saturation have been through whole-number RGB and back, which can cost a
    // unit; red, green and blue must be exact.
    EXPECT_NEAR(got, c.channelValue, c.mode == 0 ? 0 : 1) << "mode " << c.mode << " row " << c.row;
  }
}

// A release alone picks from a ramp, without a press before it. The hue ramp's middle is cyan and
// its right end is red again, since hue 240 closes the circle; with red in the low byte these read
// 0xFFFF00 and 0x0000FF.
TEST_F(ColorChooserTest, RampsPickGreysAndHues) {
  struct Case {
    int row, dx;
    uint32_t expected;
  } cases[] = {{7, -100, 0x000000}, {7, 0, 0x808080}, {7, 100, 0xFFFFFF}, {8, 0, 0xFFFF00}, {8, 100, 0x0000FF}};
  for (const Case& c : cases) {
    uint32_t colour = 0x336699;
    Post(msg::kLButtonUp, kCx + c.dx, RowY(c.row));
    PressOk();
    EXPECT_EQ(Run(colour), 1);
    EXPECT_EQ(colour, c.expected) << "row " << c.row << " dx " << c.dx;
  }
}

TEST_F(ColorChooserTest, EveryWayOutButOkRestoresTheColour) {
  auto cancelled = [&](auto&& finish) {
    uint32_t colour = 0x336699;
    // Two changes come before the exit, so an unchanged colour at the end shows that it was put
    // back.
    Post(msg::kLButtonUp, kCx, RowY(7));  // grey ramp first
    Drag(1, kCx + 50);
    finish();
    int r = Run(colour);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(colour, 0x336699u);
  };
  cancelled([&] { headless::PostKey(27); });
  cancelled([&] { Post(msg::kLButtonUp, kCx + 5, kY + 210); });  // Cancel
  cancelled([&] { Post(msg::kLButtonUp, kX + 231, RowY(7)); });   // outside the panel
  TestPane other(nullptr, frame::kPopup, 300, 300);
  TestPane::live = pane;
  cancelled([&] { Post(msg::kLButtonUp, kCx, RowY(7), other.Handle()); });
  cancelled([] {});  // no input left
}

// A release before any press is the end of the click that opened the panel: outside the panel
// or over another window it is dropped, once; the next one outside closes it.
TEST_F(ColorChooserTest, ReleaseOfTheOpeningClickOutsideIsDropped) {
  TestPane other(nullptr, frame::kPopup, 300, 300);
  TestPane::live = pane;
  for (WindowHandle w : {pane->Handle(), other.Handle()}) {
    uint32_t colour = 0x336699;
    Post(msg::kLButtonUp, kX + 260, RowY(7), w);
    Post(msg::kLButtonUp, kCx, RowY(7));  // grey ramp
    PressOk();
    EXPECT_EQ(Run(colour), 1);
    EXPECT_EQ(colour, 0x808080u);
    colour = 0x336699;
    Post(msg::kLButtonUp, kX + 260, RowY(7), w);
    Post(msg::kLButtonUp, kCx, RowY(7));
    Post(msg::kLButtonUp, kX + 260, RowY(7));
    EXPECT_EQ(Run(colour), 0);
    EXPECT_EQ(colour, 0x336699u);
  }
}

TEST_F(ColorChooserTest, ModeIsKeptBetweenOpeningsAndTextureSelectsHls) {
  uint32_t colour = 0x102030;
  Post(msg::kLButtonUp, kCx + 10, RowY(4));  // RGB
  // Cancel gives up the colour but not the mode picked before it.
  Post(msg::kLButtonUp, kCx + 5, kY + 210);
  EXPECT_EQ(Run(colour), 0);
  EXPECT_EQ(ColorChooserMode(), 0);
  // Clearing the log leaves just the second opening's labels to be checked.
  headless::TextLog().clear();
  headless::PostKey(27);
  Run(colour);
  EXPECT_TRUE(Logged("Red"));
  EXPECT_FALSE(Logged("Hue"));
  // In the red-green-blue view the sliders reach 255.
  Drag(1, kCx + 90);  // 257, limited
  PressOk();
  Run(colour);
  EXPECT_EQ(colour & 255, 255u);
  Post(msg::kLButtonUp, kCx + 10, RowY(6));  // the grey "Texture" button
  headless::PostKey(27);
  Run(colour);
  EXPECT_EQ(ColorChooserMode(), 1);
}

TEST_F(ColorChooserTest, TitleReleaseOnlyRedrawsAndPanelLeavesGreyBehind) {
  uint32_t colour = 0x336699;
  headless::TextLog().clear();
  Post(msg::kLButtonUp, kCx, kY + 10);
  PressOk();
  EXPECT_EQ(Run(colour), 1);
  EXPECT_EQ(colour, 0x336699u);
  int titles = 0;
  for (const auto& r : headless::TextLog()) titles += r.text == "Saturation";
  EXPECT_EQ(titles, 2);  // drawn at opening and again after the release
  EXPECT_TRUE(Logged("Choose Color"));
  // The chooser does not restore what was under the panel: the grey is still there after it
  // returns, from x = 29 to x = 259 at the points checked.
  for (auto [x, y] : {std::pair{kX - 1, kY - 1}, {kX + 100, kY + 100}, {kX + 229, kY + 229}})
    EXPECT_EQ(At(x, y), 0xC0C0C0u);
  EXPECT_EQ(At(kX + 230, kY + 100), 0xFFFFFFu);  // the fill stops short of its right edge
}

}  // namespace
}  // namespace vd
