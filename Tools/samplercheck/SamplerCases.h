// Geometries that exercise every corner of the samplers: zoom in and out, spans near the
// longest the area sampler takes, rectangles partly or wholly off the picture, rows that
// start just below it, steps that are not numbers. The generator is a plain linear
// congruential one, so the plug-in build and the native build draw the same cases.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "Common/CDib/PixelBuffer.h"
#include "Common/CDib/Samplers.h"

namespace vdcheck {

class CaseRandom {
 public:
  explicit CaseRandom(uint64_t seed) : state_(seed * 2862933555777941757ull + 3037000493ull) {}
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state_ >> 33);
  }
  int Range(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }
  // Uniform in [0, 1), in steps of 2^-31: the same double on every build.
  double Unit() { return double(Next()) / 2147483648.0; }

 private:
  uint64_t state_;
};

struct SourceShape {
  int width, height, bits;
};

// Odd widths and rows of every padding, one pixel up to a thousand columns, both depths.
inline constexpr SourceShape kSourceShapes[] = {
    {1, 1, 24},    {2, 3, 32},   {3, 2, 24},     {7, 5, 32},    {61, 47, 24}, {61, 47, 32},
    {255, 33, 24}, {97, 600, 32}, {1001, 9, 24}, {130, 300, 24}, {64, 64, 32}, {40, 30, 24},
};
inline constexpr int kSourceShapeCount = int(sizeof(kSourceShapes) / sizeof(kSourceShapes[0]));

// Noise with flat saturated patches, so that sums reach their largest values.
inline bool FillSource(vd::PixelBuffer& buffer, const SourceShape& shape, uint64_t seed) {
  if (!buffer.Create(shape.width, shape.height, shape.bits)) return false;
  CaseRandom rnd(seed);
  const int u = shape.bits / 8;
  for (int r = 0; r < shape.height; ++r) {
    uint8_t* p = buffer.Row(r);
    for (int x = 0; x < shape.width * u; ++x) {
      bool flat = ((x / (3 * u)) + (r / 3)) % 4 == 0;
      p[x] = flat ? uint8_t(((x / u + r) & 8) ? 255 : 0) : uint8_t(rnd.Next() >> 7);
    }
  }
  return true;
}

struct SamplerCase {
  int shape;  // index into kSourceShapes
  int width, height;  // output size
  vd::SampleArgs args;
};

namespace detail {

// A factor from 1 to most, mostly small; plain arithmetic, so every build gets the same.
inline double Factor(CaseRandom& rnd, double most) {
  double t = rnd.Unit();
  return 1.0 + (most - 1.0) * t * t * t;
}

// A source length for an output length n: about one to one, zoomed far out or in, near the
// longest span the area sampler takes, whole steps, tiny, negative or not a number.
inline double Span(CaseRandom& rnd, int n) {
  switch (rnd.Range(0, 9)) {
    case 0: return n * (1.0 + 0.01 * rnd.Unit());
    case 1:
    case 2: return n * Factor(rnd, 300.0);
    case 3:
    case 4: return n / Factor(rnd, 400.0);
    case 5: return n * (253.0 + rnd.Range(-3, 3) + rnd.Unit());
    case 6: return n * double(rnd.Range(1, 6));
    case 7: return rnd.Range(0, 1) ? 0.0 : n * 1e-4;
    case 8: return -n * 2.0 * rnd.Unit();
    default: {
      static const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                   1e30, 1e9};
      return odd[rnd.Range(0, 3)];
    }
  }
}

// A corner for a span of length len along a picture of size size.
inline double Corner(CaseRandom& rnd, double len, int size) {
  double span = std::isfinite(len) ? std::fabs(len) : 0.0;
  switch (rnd.Range(0, 7)) {
    case 0: return -rnd.Unit();  // just before the first pixel
    case 1: return double(rnd.Range(0, size));
    case 2: return -span * rnd.Unit();
    case 3: return size + rnd.Unit() * 4.0;  // past the far edge
    case 4: return size - span * rnd.Unit() - rnd.Unit();
    default: return (size - span) * rnd.Unit();
  }
}

}  // namespace detail

inline SamplerCase MakeCase(CaseRandom& rnd) {
  SamplerCase c;
  c.shape = rnd.Range(0, kSourceShapeCount - 1);
  const SourceShape& s = kSourceShapes[c.shape];
  c.width = rnd.Range(0, 9) == 0 ? rnd.Range(98, 400) : rnd.Range(1, 97);
  c.height = rnd.Range(1, 61);
  double w = detail::Span(rnd, c.width);
  double h = rnd.Range(0, 2) == 0 ? detail::Span(rnd, c.height) : w * c.height / c.width * (0.8 + 0.4 * rnd.Unit());
  c.args.w = float(w);
  c.args.h = float(h);
  c.args.x = float(detail::Corner(rnd, w, s.width));
  c.args.y = float(detail::Corner(rnd, h, s.height));
  static const int qualities[] = {0, 50, 51, 100, 100};
  c.args.quality = qualities[rnd.Range(0, 4)];
  c.args.lineCode = rnd.Range(0, 1);
  c.args.part = rnd.Range(0, 2);
  c.args.rowOffset = rnd.Range(0, 1);
  if (rnd.Range(0, 1)) {
    c.args.roll = float(360.0 * rnd.Unit() - 180.0);
    c.args.tiltY = rnd.Range(0, 2) ? 0.0f : float(180.0 * rnd.Unit() - 90.0);
    c.args.tiltX = rnd.Range(0, 2) ? 0.0f : float(180.0 * rnd.Unit() - 90.0);
  }
  return c;
}

// FNV-1a, 64 bits, over a run of bytes.
inline uint64_t HashBytes(uint64_t hash, const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

}  // namespace vdcheck
