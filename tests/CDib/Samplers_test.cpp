#include "Common/CDib/Samplers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Common/CDib/AreaSamplerPasses.h"
#include "Tools/samplercheck/SamplerCases.h"

namespace vd {
namespace {

using Sampler = bool (*)(PixelBuffer&, const PixelBuffer&, const SampleArgs&);

// The fast sampler and its reference must both show every behaviour below.
struct NamedSampler {
  const char* name;
  Sampler sample;
};
const NamedSampler kAxisSamplers[] = {{"fast", SampleAxisAligned}, {"reference", SampleAxisAlignedReference}};

// Each pixel carries its own position: blue = column, green = row, red = a mix of both.
void FillPositions(PixelBuffer& b, int width, int height, int bits) {
  ASSERT_TRUE(b.Create(width, height, bits));
  int u = bits / 8;
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = b.Row(r) + size_t(x) * size_t(u);
      p[0] = uint8_t(x);
      p[1] = uint8_t(r);
      p[2] = uint8_t(x * 3 + r * 7);
      if (u == 4) p[3] = uint8_t(x * 5 + r);
    }
}

uint32_t PixelAt(const PixelBuffer& b, int x, int r) {
  const uint8_t* p = b.Row(r) + size_t(x) * size_t(b.BytesPerPixel());
  uint32_t alpha = b.BytesPerPixel() == 4 ? p[3] : 0;
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | alpha << 24;
}

SampleArgs Rect(float x, float y, float w, float h, int quality = 100) {
  SampleArgs a;
  a.x = x;
  a.y = y;
  a.w = w;
  a.h = h;
  a.quality = quality;
  return a;
}

TEST(AreaSampler, IntegralCornerShowsTheNextColumnAndTheSameRow) {
  for (int bits : {24, 32}) {
    PixelBuffer src(16, 16, 8), out(50, 50, 32);
    FillPositions(src, 100, 100, bits);
    for (const NamedSampler& s : kAxisSamplers) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(bits));
      ASSERT_TRUE(s.sample(out, src, Rect(10, 10, 50, 50)));
      for (int r = 0; r < 50; ++r)
        for (int i = 0; i < 50; ++i) {
          uint32_t expected = PixelAt(src, 10 + i + 1, 10 + r) | (bits == 24 ? 0xFF000000u : 0);
          ASSERT_EQ(PixelAt(out, i, r), expected) << i << "," << r;
        }
    }
  }
}

TEST(AreaSampler, HalfColumnCornerWeighsThreeColumns) {
  PixelBuffer src(16, 16, 8), out(50, 50, 32);
  FillPositions(src, 100, 100, 24);
  for (const NamedSampler& s : kAxisSamplers) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(s.sample(out, src, Rect(10.5f, 10, 50, 50)));
    for (int r = 0; r < 50; r += 7)
      for (int i = 0; i < 50; ++i)
        for (int c = 0; c < 3; ++c) {
          auto S = [&](int x) { return uint32_t(src.Row(10 + r)[3 * x + c]); };
          uint32_t sum = 128 * S(10 + i) + 256 * S(11 + i) + 128 * S(12 + i);
          ASSERT_EQ(out.Row(r)[4 * i + c], (sum * ((1u << 20) / 512)) >> 20) << i << "," << r << "," << c;
        }
  }
}

TEST(AreaSampler, TallestRowSpanWeighsEveryRowItCovers) {
  // 254.5 source rows per output row: row 0 covers rows 0 … 254 (255 rows, the longest span
  // whose weight total fits 16 bits), weighted 256, 256 …, 128.
  PixelBuffer src(16, 16, 8), out(2, 2, 32);
  FillPositions(src, 8, 600, 24);
  for (const NamedSampler& s : kAxisSamplers) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(s.sample(out, src, Rect(0, 0, 2, 509)));
    const uint32_t total = 256 + 256 * 253 + 128;
    for (int c = 0; c < 3; ++c) {
      auto S = [&](int row) { return uint32_t(src.Row(row)[3 + c]); };  // column 1
      uint32_t sum = 128 * S(254);
      for (int row = 0; row < 254; ++row) sum += 256 * S(row);
      EXPECT_EQ(out.Row(0)[c], (sum * ((1u << 20) / total)) >> 20) << c;
    }
  }
}

// Every pixel of row r is the fill: grey 17 with the alpha of the source depth.
bool RowIsFill(const PixelBuffer& out, int r, uint32_t fill) {
  for (int i = 0; i < out.Width(); ++i)
    if (PixelAt(out, i, r) != fill) return false;
  return true;
}

TEST(AreaSampler, RowsReachingTheTopRowAreFilled) {
  PixelBuffer src(16, 16, 8), out(20, 60, 32);
  FillPositions(src, 100, 100, 24);
  for (const NamedSampler& s : kAxisSamplers)
    for (int quality : {0, 100}) {
      SCOPED_TRACE(std::string(s.name) + " q" + std::to_string(quality));
      // Row r covers source rows 40 + r and 41 + r; it needs 42 + r below the top row.
      ASSERT_TRUE(s.sample(out, src, Rect(10, 40, 20, 60, quality)));
      for (int r = 0; r < 58; ++r) EXPECT_FALSE(RowIsFill(out, r, 0xFF111111u)) << r;
      EXPECT_TRUE(RowIsFill(out, 58, 0xFF111111u));
      EXPECT_TRUE(RowIsFill(out, 59, 0xFF111111u));
    }
}

TEST(AreaSampler, ZoomedInJustBelowThePictureKeepsItsColour) {
  // Rows starting less than one row below row 0 still sample row 0: a flat picture stays flat
  // (no bright band along the bottom edge).
  PixelBuffer src(16, 16, 8), out(8, 8, 32);
  ASSERT_TRUE(src.Create(40, 40, 24));
  std::memset(src.Pixels(), 100, src.RowBytes() * 40);
  for (const NamedSampler& s : kAxisSamplers) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(s.sample(out, src, Rect(4.25f, -0.6f, 2, 1)));
    for (int r = 0; r < 8; ++r)
      for (int i = 0; i < 8; ++i) {
        const uint8_t* p = out.Row(r) + 4 * i;
        ASSERT_NEAR(p[0], 100, 3) << "row " << r << " column " << i;  // the reciprocal truncates
        ASSERT_EQ(p[3], 255);
      }
  }
}

TEST(AreaSampler, OutsideThePictureIsFillWithTheAlphaOfTheDepth) {
  for (int bits : {24, 32}) {
    PixelBuffer src(16, 16, 8), out(30, 20, 32);
    FillPositions(src, 100, 100, bits);
    const uint32_t fill = bits == 24 ? 0xFF111111u : 0x00111111u;
    for (const NamedSampler& s : kAxisSamplers)
      for (int quality : {0, 100}) {
        SCOPED_TRACE(std::string(s.name) + " " + std::to_string(bits) + " q" + std::to_string(quality));
        ASSERT_TRUE(s.sample(out, src, Rect(100, 20, 30, 20, quality)));  // wholly right of the picture
        for (int r = 0; r < 20; ++r) EXPECT_TRUE(RowIsFill(out, r, fill)) << r;
        ASSERT_TRUE(s.sample(out, src, Rect(-15, 20, 30, 20, quality)));  // left half off the picture
        for (int r = 0; r < 20; ++r)
          for (int i = 0; i < 30; ++i) {
            uint32_t v = PixelAt(out, i, r);
            if (i < 14) {
              ASSERT_EQ(v, fill) << i << "," << r;
            } else if (i > 15) {
              uint32_t alpha = v >> 24;
              uint32_t sourceAlpha = PixelAt(src, i - 15 + (quality > 50 ? 1 : 0), 20 + r) >> 24;
              ASSERT_EQ(alpha, bits == 24 ? 255u : sourceAlpha) << i << "," << r;
            }
          }
      }
  }
}

TEST(AreaSampler, ColumnsPastTheRightEdgeReadFillAtEveryZoom) {
  // Spans reaching past the last column read the fill, however far they reach.
  PixelBuffer src(16, 16, 8), out(8, 4, 32);
  ASSERT_TRUE(src.Create(40, 1200, 24));
  for (int r = 0; r < 1200; ++r) std::memset(src.Row(r), 200, src.RowBytes());
  for (float w : {8.f, 160.f, 2000.f}) {
    SampleArgs a = Rect(40 - w, 0, w, 4 * w / 8);
    PixelBuffer expected(8, 4, 32);
    ASSERT_TRUE(SampleAxisAlignedReference(expected, src, a));
    ASSERT_TRUE(SampleAxisAligned(out, src, a));
    EXPECT_EQ(std::memcmp(out.Pixels(), expected.Pixels(), out.RowBytes() * 4), 0) << w;
    // The last output column ends on the picture's right edge: its span reads only the
    // fill (which the reciprocal may round down by one).
    EXPECT_GE(out.Row(0)[4 * 7], 16) << w;
    EXPECT_LE(out.Row(0)[4 * 7], 17) << w;
    if (w == 8.f) {
      EXPECT_EQ(out.Row(0)[4 * 3], 200);
    }
  }
}

TEST(RotatedSampler, RollNinetyShowsBelowTheCentreToTheRight) {
  PixelBuffer src(16, 16, 8), out(50, 50, 32);
  ASSERT_TRUE(src.Create(100, 100, 24));
  for (int r = 0; r < 100; ++r)
    for (int x = 0; x < 100; ++x) {
      uint8_t* p = src.Row(r) + 3 * x;
      p[0] = r < 50 ? 10 : 200;   // below the centre / above it
      p[1] = x < 50 ? 30 : 90;    // left / right of it
      p[2] = 0;
    }
  src.useRotation = true;
  for (int quality : {0, 100}) {
    SampleArgs a = Rect(25, 25, 50, 50, quality);
    a.roll = 90;
    ASSERT_TRUE(SampleAxisAligned(out, src, a));  // hands over to the rotating sampler
    EXPECT_EQ(out.Row(25)[4 * 40], 10) << quality;  // right of the centre: below it
    EXPECT_EQ(out.Row(25)[4 * 10], 200) << quality;
    EXPECT_EQ(out.Row(40)[4 * 25 + 1], 90) << quality;  // above the centre: right of it
    a.roll = -90;
    ASSERT_TRUE(SampleAxisAligned(out, src, a));
    EXPECT_EQ(out.Row(25)[4 * 40], 200) << quality;
    EXPECT_EQ(out.Row(40)[4 * 25 + 1], 30) << quality;
  }
}

std::vector<uint8_t> Pixels(const PixelBuffer& b) {
  return std::vector<uint8_t>(b.Pixels(), b.Pixels() + b.RowBytes() * size_t(b.Height()));
}

TEST(RotatedSampler, TapsOnTheLastPixelOfThePictureMatchTheReference) {
  // 40 columns of 24 bits fill each row exactly: the top-right pixel ends the picture's
  // memory, and the taps of the sample at (38, 28) reach it.
  PixelBuffer src(16, 16, 8), fast(20, 20, 32), reference(20, 20, 32);
  FillPositions(src, 40, 30, 24);
  src.useRotation = true;
  SampleArgs a = Rect(30, 20, 10, 10, 100);
  ASSERT_TRUE(SampleAxisAligned(fast, src, a));
  ASSERT_TRUE(SampleRotatedReference(reference, src, a));
  EXPECT_EQ(Pixels(fast), Pixels(reference));
  EXPECT_EQ(PixelAt(fast, 16, 16), PixelAt(src, 38, 28) | 0xFF000000u);
}

TEST(Samplers, PartsOneAndTwoMakeUpPartZero) {
  PixelBuffer src(16, 16, 8);
  FillPositions(src, 200, 150, 32);
  for (bool rotate : {false, true})
    for (int quality : {0, 100})
      for (int offset : {0, 1}) {
        SCOPED_TRACE(std::to_string(rotate) + " q" + std::to_string(quality) + " offset " + std::to_string(offset));
        src.useRotation = rotate;
        SampleArgs a = Rect(12.3f, 7.7f, 150.5f, 111.1f, quality);
        a.roll = rotate ? 12.5f : 0.f;
        a.lineCode = 1;
        a.rowOffset = offset;
        PixelBuffer whole(61, 37, 32), halves(61, 37, 32);
        std::memset(halves.Pixels(), 0xA5, halves.RowBytes() * 37);
        ASSERT_TRUE(SampleAxisAligned(whole, src, a));
        a.part = 1;
        ASSERT_TRUE(SampleAxisAligned(halves, src, a));
        // The first half ends at the middle row; the second half starts there or one row later.
        EXPECT_NE(halves.Row(18)[0] | halves.Row(18)[1] << 8, 0xA5A5);
        EXPECT_EQ(halves.Row(19)[0] | halves.Row(19)[1] << 8, 0xA5A5);
        a.part = 2;
        ASSERT_TRUE(SampleAxisAligned(halves, src, a));
        EXPECT_EQ(Pixels(halves), Pixels(whole));
      }
}

TEST(Samplers, RowRangesStayInsideTheOutputWhateverTheArguments) {
  struct Case {
    int part, rows, offset, first, last;
  } const cases[] = {
      {0, 37, 0, 0, 36},     {1, 37, 0, 0, 18},       {2, 37, 0, 18, 36},  {2, 37, 1, 19, 36},
      {2, 37, -240, 0, 36},  {2, 37, -1000, 0, 36},   {2, 37, 30, 37, 36}, {2, 37, INT32_MAX, 37, 36},
      {2, 37, INT32_MIN, 0, 36}, {1, 1, 0, 0, 0},     {2, 1, 1, 1, 0},     {0, 0, 0, 0, -1},
      {7, 5, -9, 0, 4},
  };
  for (const Case& c : cases) {
    int first = -7, last = -7;
    PartRows(c.part, c.rows, c.offset, first, last);
    EXPECT_EQ(first, c.first) << c.part << " " << c.rows << " " << c.offset;
    EXPECT_EQ(last, c.last) << c.part << " " << c.rows << " " << c.offset;
  }
  // Every sampler honours the clipped range: a hostile offset renders (or skips) rows of
  // the output only; the sanitizer build sees any write outside it.
  PixelBuffer src(16, 16, 8);
  FillPositions(src, 90, 70, 24);
  for (bool rotate : {false, true})
    for (int quality : {0, 100})
      for (int offset : {-1000, -19, 19, INT32_MIN}) {
        src.useRotation = rotate;
        SampleArgs a = Rect(3.5f, 2.25f, 80.f, 60.f, quality);
        a.part = 2;
        a.rowOffset = offset;
        PixelBuffer whole(40, 37, 32), part(40, 37, 32);
        ASSERT_TRUE(SampleAxisAligned(whole, src, Rect(3.5f, 2.25f, 80.f, 60.f, quality)));
        std::memset(part.Pixels(), 0xA5, part.RowBytes() * 37);
        ASSERT_TRUE(SampleAxisAligned(part, src, a));
        ASSERT_TRUE(SampleAxisAlignedReference(part, src, a));
        if (offset < 0) EXPECT_EQ(Pixels(part), Pixels(whole)) << rotate << quality << offset;
        else EXPECT_EQ(part.Row(36)[0], 0xA5) << rotate << quality << offset;
      }
}

TEST(Samplers, RefuseBuffersWithoutPixelsOrOfTheWrongDepth) {
  PixelBuffer src(16, 16, 8), out(10, 10, 32);
  for (const NamedSampler& s : kAxisSamplers) EXPECT_FALSE(s.sample(out, src, Rect(0, 0, 8, 8)));
  ASSERT_TRUE(src.Create(16, 16, 24));
  PixelBuffer wrong(10, 10, 24);
  for (const NamedSampler& s : kAxisSamplers) EXPECT_FALSE(s.sample(wrong, src, Rect(0, 0, 8, 8)));
}

// The fast samplers give their references' bytes for every geometry the case generator
// draws: zoom in and out, spans at and past the longest, corners off every edge, rows
// starting just below the picture, not-a-number steps, both depths, all qualities, parts,
// rolls and tilts.
TEST(Samplers, FastEqualsReferenceOverManyGeometries) {
  PixelBuffer sources[vdcheck::kSourceShapeCount] = {
      {16, 16, 8}, {16, 16, 8}, {16, 16, 8}, {16, 16, 8}, {16, 16, 8}, {16, 16, 8},
      {16, 16, 8}, {16, 16, 8}, {16, 16, 8}, {16, 16, 8}, {16, 16, 8}, {16, 16, 8}};
  for (int s = 0; s < vdcheck::kSourceShapeCount; ++s)
    ASSERT_TRUE(vdcheck::FillSource(sources[s], vdcheck::kSourceShapes[s], uint64_t(s) + 1));
  int mismatches = 0;
  // The AVX2 passes where the processor has them, then the SSE2 form alone.
  for (bool wide : {true, false}) {
  AllowWideVectors(wide);
  vdcheck::CaseRandom rnd(20240);
  for (int n = 0; n < 6000 && mismatches < 5; ++n) {
    vdcheck::SamplerCase c = vdcheck::MakeCase(rnd);
    PixelBuffer fast(16, 16, 8), reference(16, 16, 8);
    ASSERT_TRUE(fast.Create(c.width, c.height, 32));
    ASSERT_TRUE(reference.Create(c.width, c.height, 32));
    std::memset(fast.Pixels(), 0x5A, fast.RowBytes() * size_t(c.height));
    std::memset(reference.Pixels(), 0x5A, reference.RowBytes() * size_t(c.height));
    // Odd cases go through the rotating sampler, against its own scalar form.
    const bool rotate = n % 2 == 1;
    sources[c.shape].useRotation = rotate;
    ASSERT_TRUE(SampleAxisAligned(fast, sources[c.shape], c.args));
    ASSERT_TRUE((rotate ? SampleRotatedReference : SampleAxisAlignedReference)(reference, sources[c.shape], c.args));
    sources[c.shape].useRotation = false;
    if (Pixels(fast) != Pixels(reference)) {
      ++mismatches;
      ADD_FAILURE() << "case " << n << ": source " << c.shape << " out " << c.width << "x" << c.height
                    << " x " << c.args.x << " y " << c.args.y << " w " << c.args.w << " h " << c.args.h
                    << " q " << c.args.quality << " line " << c.args.lineCode << " part " << c.args.part
                    << (rotate ? " rotated" : "") << (WideVectorsInUse() ? " avx2" : " sse2");
    }
  }
  }
  AllowWideVectors(true);
}

}  // namespace
}  // namespace vd
