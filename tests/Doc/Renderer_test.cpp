#include "Vellumdrifter/Doc/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Common/CDib/Samplers.h"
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
    show.SetAspectMode(7500);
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

  std::vector<uint8_t> Frame(int32_t time, int fieldMode, bool firstField, int w = 160, int h = 120) {
    PixelBuffer out(w, h, 32);
    EXPECT_TRUE(RenderFrame(show, time, fieldMode, firstField, w, h, out));
    return std::vector<uint8_t>(out.Pixels(), out.Pixels() + out.RowBytes() * size_t(h));
  }

  Show show;
};

class CaptureRows : public FrameRows {
 public:
  CaptureRows(int w, int h) : width(w), data(size_t(w) * 4 * size_t(h), 0xAB) {}
  uint8_t* Row(int i, size_t bytes) override { return data.data() + size_t(i) * size_t(width) * 4; }
  int width;
  std::vector<uint8_t> data;
};

TEST_F(RendererTest, HostTimeInHalfFramesAndFields) {
  CaptureRows progressive(160, 120);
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

TEST_F(RendererTest, SecondFieldTimingAndLineShift) {
  // The second field is the move half a frame later, sampled half an output line up.
  PixelBuffer expected(160, 120, 32);
  SampleArgs a;
  KeyFrame cam;
  EXPECT_EQ(Frame(10, 2, false), Frame(10, 2, false));
  std::vector<uint8_t> second = Frame(10, 2, false);
  show.fieldSwap = true;  // swaps the timing back to the first field's, keeps the line shift
  std::vector<uint8_t> swapped = Frame(10, 2, false);
  EXPECT_NE(second, swapped);
  show.fieldSwap = false;
  show.flopTopField = true;  // the shift moves to the first field
  EXPECT_NE(Frame(10, 2, false), second);
  // Progressive frames never shift lines.
  std::vector<uint8_t> flopped = Frame(10, 0, true);
  show.flopTopField = false;
  EXPECT_EQ(flopped, Frame(10, 0, true));
}

TEST_F(RendererTest, LetterboxBands) {
  show.SetAspectMode(5626);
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

TEST_F(RendererTest, MotionBlurBlendsEarlierFieldAndRestoresSetting) {
  std::vector<uint8_t> now = Frame(0, 0, true);
  std::vector<uint8_t> earlier = Frame(0, 2, true);
  show.blurFrames = 3;
  std::vector<uint8_t> blurred = Frame(0, 0, true);
  EXPECT_EQ(show.blurFrames, 3);
  double w = 1.0 - (1.0 + std::cos(3.1414 * 0.5)) / 2.0;
  for (size_t i = 0; i < now.size(); ++i)
    ASSERT_EQ(blurred[i], uint8_t(int(w * now[i] + (1 - w) * earlier[i]))) << i;
  // A failing nested render restores the setting as well.
  PixelBuffer small(16, 16, 32);
  EXPECT_FALSE(RenderFrame(show, 5, 0, true, 160, 120, small));
  EXPECT_EQ(show.blurFrames, 3);
}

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

TEST(BlendFrames, AlphaOnlyBetweenTwo32BitBuffers) {
  PixelBuffer a(2, 1, 32), b(2, 1, 24);
  std::memset(a.Pixels(), 200, 8);
  std::memset(b.Pixels(), 100, 4);
  BlendFrames(a, b, 0.5);
  double w = 1.0 - (1.0 + std::cos(3.1414 * 0.5)) / 2.0;
  EXPECT_EQ(a.Pixels()[0], uint8_t(int(w * 200 + (1 - w) * 100)));
  EXPECT_EQ(a.Pixels()[3], 200);
}

}  // namespace
}  // namespace vd

namespace vd {
namespace {

TEST_F(RendererTest, MissingPictureQuietlyRendersPlaceholderEverywhere) {
  show.lastLoadResult = 2;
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
