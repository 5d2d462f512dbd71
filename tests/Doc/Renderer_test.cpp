#include "Vellumdrifter/Doc/Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Common/CDib/Samplers.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    multiProcess = false;
    multiProcOffset = 0;
    ASSERT_TRUE(show.preparedPicture.Create(400, 300, 24));
    for (int r = 0; r < 300; ++r) {
      uint8_t* p = show.preparedPicture.Row(r);
      for (int x = 0; x < 400; ++x) {
        p[3 * x + 0] = uint8_t(x * 7 + r);
        p[3 * x + 1] = uint8_t(r * 5 ^ x);
        p[3 * x + 2] = uint8_t((x / 9 + r / 7) * 40);
      }
    }
    show.SetAspectMode(kAspect4x3);
    show.duration = 100;
    show.easeType = 3;
    show.track.keyCount = 2;
    show.track.keys[0] = KeyFrame();
    show.track.keys[0].centerX = 150;
    show.track.keys[0].centerY = 120;
    show.track.keys[0].width = 200;
    show.track.keys[1] = show.track.keys[0];
    show.track.keys[1].centerX = 250;
    show.track.keys[1].width = 120;
    show.track.keys[1].time = 100;
  }

  // Renders into a new 32-bit buffer and returns all its bytes, alpha included, so whole frames
  // can be compared with ==. Options are read from the show at the time of the call, so a test
  // changes them between calls.
  std::vector<uint8_t> Frame(int32_t time, int fieldMode, bool firstField, int w = 160, int h = 120) {
    PixelBuffer out(w, h, 32);
    EXPECT_TRUE(RenderFrame(show, time, fieldMode, firstField, w, h, out));
    return std::vector<uint8_t>(out.Pixels(), out.Pixels() + out.RowBytes() * size_t(h));
  }

  Show show;
};

// Stands in for a host's frame memory, with rows packed at four bytes per pixel as in the vectors
// from Frame. The 0xAB fill shows whether anything was written.
class CaptureRows : public FrameRows {
 public:
  CaptureRows(int w, int h) : width(w), data(size_t(w) * 4 * size_t(h), 0xAB) {}
  uint8_t* Row(int i, size_t bytes) override { return data.data() + size_t(i) * size_t(width) * 4; }
  int width;
  std::vector<uint8_t> data;
};

TEST_F(RendererTest, HostTimeInHalfFramesAndFields) {
  CaptureRows progressive(160, 120);
  // Host time counts half frames, so 7 is frame 3 and a half. Without fields the half is dropped.
  // With fields an odd time is the second field of frame 3 (mode 2), and the even time 8 is the
  // first field of frame 4 (mode 1).
  RenderHostFrame(show, progressive, 160, 120, 7, false);
  EXPECT_EQ(progressive.data, Frame(3, 0, true));
  CaptureRows field(160, 120);
  RenderHostFrame(show, field, 160, 120, 7, true);
  EXPECT_EQ(field.data, Frame(3, 2, false));
  EXPECT_NE(field.data, Frame(3, 0, true));
  CaptureRows even(160, 120);
  RenderHostFrame(show, even, 160, 120, 8, true);
  EXPECT_EQ(even.data, Frame(4, 1, true));
}

TEST_F(RendererTest, FieldTimingAndLineShift) {
  // A straight, uneased move: at time 10 the first field's camera is (160, 120) at width 192;
  // the second field's, half a frame later, (160.5, 120) at width 191.6. Each frame must be
  // that camera's view, sampled half a line further up (line code 1) where the field says so.
  show.easeType = 3 | kStraightBit;
  auto view = [&](float centerX, float width, int lineCode) {
    PixelBuffer out(160, 120, 32);
    float x = centerX - width / 2.0f, y = 300.0f - 120.0f - 0.75f * width / 2.0f;
    RenderRows(out, show.preparedPicture, x, y, width, 0.75f * width, 0, 0, 0, 100, lineCode);
    return std::vector<uint8_t>(out.Pixels(), out.Pixels() + out.RowBytes() * 120);
  };
  const std::vector<uint8_t> first = view(160.0f, 192.0f, 0), firstShifted = view(160.0f, 192.0f, 1);
  const std::vector<uint8_t> second = view(160.5f, 191.6f, 0), secondShifted = view(160.5f, 191.6f, 1);
  ASSERT_NE(first, firstShifted);
  ASSERT_NE(first, second);
  ASSERT_NE(second, secondShifted);
  struct Case {
    int fieldMode;
    bool firstField, fieldSwap, flopTopField;
    const std::vector<uint8_t>& expected;
  } const cases[] = {
      {2, false, false, false, secondShifted},  // the second field: later and shifted
      {2, false, true, false, firstShifted},    // fieldSwap swaps the timing, keeps the shift
      {2, false, false, true, second},          // flopTopField moves the shift to the first field
      {1, true, false, false, first},
      {1, true, false, true, firstShifted},
      {1, true, true, false, second},
      {0, true, false, true, first},            // progressive frames never shift lines
      {0, true, true, false, second},           // but take the second field's timing with fieldSwap
  };
  for (const Case& c : cases) {
    show.fieldSwap = c.fieldSwap;
    show.flopTopField = c.flopTopField;
    EXPECT_TRUE(Frame(10, c.fieldMode, c.firstField) == c.expected)
        << "field mode " << c.fieldMode << " swap " << c.fieldSwap << " flop " << c.flopTopField;
  }
}

TEST_F(RendererTest, LetterboxBands) {
  show.SetAspectMode(kAspectLetterbox);
  for (int h : {480, 486}) {
    std::vector<uint8_t> f = Frame(0, 0, true, 720, h);
    int bands = h == 480 ? 60 : 61;
    auto pixel = [&](int row, int col) { return f.data() + (size_t(row) * 720 + size_t(col)) * 4; };
    for (int row : {0, bands - 1, h - bands, h - 1}) {
      const uint8_t* p = pixel(row, 300);
      EXPECT_EQ(p[0], 17);
      EXPECT_EQ(p[1], 17);
      EXPECT_EQ(p[2], 17);
      EXPECT_EQ(p[3], 255);
    }
    const uint8_t* inside = pixel(bands, 300);
    EXPECT_FALSE(inside[0] == 17 && inside[1] == 17 && inside[2] == 17) << h;
  }
}

TEST_F(RendererTest, MotionBlurBlendsTheSampleOneFieldEarlier) {
  struct Case {
    int32_t time;
    int fieldMode;
    bool firstField;
    int32_t earlierTime;
    int earlierMode;
  } const cases[] = {
      {0, 0, true, 0, 2},    // at time 0 the earlier sample is time 0's second field
      {5, 0, true, 4, 2},    // progressive: the second field of the frame before
      {5, 1, true, 4, 2},    // a first field: the previous frame's second field
      {5, 2, false, 5, 1},   // a second field: the first field of its own frame
  };
  for (const Case& c : cases) {
    show.blurFrames = 0;
    PixelBuffer expected(160, 120, 32), earlier(160, 120, 32);
    ASSERT_TRUE(RenderFrame(show, c.time, c.fieldMode, c.firstField, 160, 120, expected));
    ASSERT_TRUE(RenderFrame(show, c.earlierTime, c.earlierMode, c.firstField, 160, 120, earlier));
    BlendFrames(expected, earlier, 0.5);
    show.blurFrames = 3;
    EXPECT_TRUE(Frame(c.time, c.fieldMode, c.firstField) ==
                std::vector<uint8_t>(expected.Pixels(), expected.Pixels() + expected.RowBytes() * 120))
        << c.time << " field mode " << c.fieldMode;
    EXPECT_EQ(show.blurFrames, 3);
  }
  // A failing nested render leaves the setting as it was too.
  PixelBuffer small(16, 16, 32);
  EXPECT_FALSE(RenderFrame(show, 5, 0, true, 160, 120, small));
  EXPECT_EQ(show.blurFrames, 3);
}

// An odd height of 481 cannot be split evenly between two threads, so a line missed or drawn
// wrongly at the seam would show. Both samplers are covered, the rotating one with a real roll on
// the second key.
TEST_F(RendererTest, SecondThreadGivesSameFrame) {
  for (bool rotate : {false, true}) {
    show.preparedPicture.useRotation = rotate;
    show.track.keys[1].roll = rotate ? 30.0f : 0.0f;
    multiProcess = false;
    std::vector<uint8_t> one = Frame(40, 0, true, 200, 481);
    for (int offset : {0, 1}) {
      multiProcess = true;
      multiProcOffset = offset;
      EXPECT_EQ(Frame(40, 0, true, 200, 481), one) << rotate << offset;
    }
  }
  multiProcess = false;
  multiProcOffset = 0;
}

TEST_F(RendererTest, RowOffsetOutOfRangeStillRendersTheWholeFrameInsideIt) {
  // The offset reaches the renderer from a settings file; offsets like these once wrote
  // rows before the frame's memory or left half of it unrendered.
  multiProcess = false;
  std::vector<uint8_t> one = Frame(40, 0, true, 200, 481);
  for (int32_t offset : {-1000, -241, -240, 2, 500, INT32_MIN, INT32_MAX}) {
    multiProcess = true;
    multiProcOffset = offset;
    EXPECT_EQ(Frame(40, 0, true, 200, 481), one) << offset;
  }
  multiProcess = false;
  multiProcOffset = 0;
}

TEST_F(RendererTest, RefusesBadSizesAndLeavesOutputAlone) {
  PixelBuffer out(8, 8, 32);
  std::memset(out.Pixels(), 0x5A, out.RowBytes() * 8);
  EXPECT_FALSE(RenderFrame(show, 0, 0, true, 8193, 8, out));
  EXPECT_FALSE(RenderFrame(show, 0, 0, true, 0, 8, out));
  EXPECT_EQ(out.Pixels()[0], 0x5A);
  CaptureRows rows(40, 9000);
  RenderHostFrame(show, rows, 40, 9000, 0, false);
  // RenderHostFrame returns nothing, so the untouched fill byte is the only sign that it refused
  // the height of 9000.
  EXPECT_EQ(rows.data[0], 0xAB);
}

TEST_F(RendererTest, DraftQualityIsNearestPixel) {
  show.draftRender = true;
  std::vector<uint8_t> draft = Frame(0, 0, true);
  // Camera (150,120) width 200 on a 300-row picture: x = 50, y = 300 - 120 - 75 = 105, steps 1.25.
  const uint8_t* src = show.preparedPicture.Row(105 + int(1.25 * 3));
  const uint8_t* out = draft.data() + (size_t(3) * 160 + 7) * 4;
  int sx = int(50 + 7 * 1.25);
  EXPECT_EQ(out[0], src[3 * sx]);
  EXPECT_EQ(out[1], src[3 * sx + 1]);
  EXPECT_EQ(out[2], src[3 * sx + 2]);
  EXPECT_EQ(out[3], 255);
}

TEST(BlendFrames, HalfwayWeighsTheTargetAFractionLess) {
  // At position 0.5 the weight is 1 − (1 + cos(3.1414 × 0.5)) ÷ 2 = 0.4999518, not 0.5: 200 over
  // 100 gives 149.995 and truncates to 149, where an even blend (or one weighing the two the
  // other way round) gives 150.
  struct Case {
    uint8_t target, other, blended;
  } const cases[] = {{200, 100, 149}, {100, 200, 150}, {255, 0, 127}, {0, 255, 127}, {255, 255, 255}, {3, 0, 1}};
  for (const Case& c : cases) {
    PixelBuffer a(1, 1, 32), b(1, 1, 32);
    std::memset(a.Pixels(), c.target, 4);
    std::memset(b.Pixels(), c.other, 4);
    BlendFrames(a, b, 0.5);
    for (int channel = 0; channel < 4; ++channel)
      EXPECT_EQ(a.Pixels()[channel], c.blended) << int(c.target) << " over " << int(c.other);
  }
}

TEST(BlendFrames, AlphaOnlyBetweenTwo32BitBuffers) {
  PixelBuffer a(2, 1, 32), b(2, 1, 24);
  std::memset(a.Pixels(), 200, 8);
  std::memset(b.Pixels(), 100, 4);
  BlendFrames(a, b, 0.5);
  EXPECT_EQ(a.Pixels()[0], 149);
  EXPECT_EQ(a.Pixels()[3], 200);
  // The second pixel reads the 24-bit buffer three bytes on, not four.
  std::memset(b.Pixels(), 100, 6);
  b.Pixels()[3] = 0;
  std::memset(a.Pixels(), 200, 8);
  BlendFrames(a, b, 0.5);
  EXPECT_EQ(a.Pixels()[4], 99);
}

}  // namespace
}  // namespace vd

namespace vd {
namespace {

TEST_F(RendererTest, MissingPictureQuietlyRendersPlaceholderEverywhere) {
  show.lastLoadResult = kLoadedPlaceholder;
  show.showPicError = false;
  std::vector<uint8_t> a = Frame(0, 0, true, 320, 240);
  std::vector<uint8_t> b = Frame(77, 2, false, 320, 240);
  EXPECT_EQ(a, b);  // neither time nor keys play a part
  bool black = false, white = false;
  for (size_t i = 0; i < a.size(); i += 4) {
    EXPECT_EQ(a[i + 3], 0);  // a 24-bit picture scaled into a 32-bit frame
    ASSERT_TRUE((a[i] == 0 && a[i + 1] == 0 && a[i + 2] == 0) || (a[i] == 255 && a[i + 1] == 255 && a[i + 2] == 255));
    black |= a[i] == 0;
    white |= a[i] == 255;
  }
  EXPECT_TRUE(black && white);
  // With errors shown, the show's own picture renders.
  show.showPicError = true;
  EXPECT_NE(Frame(0, 0, true, 320, 240), a);
}

}  // namespace
}  // namespace vd
