#include "Common/CDib/PictureOptions.h"

#include <algorithm>

#include "Common/Utilities/ColorConvert.h"
#include "Common/Utilities/Numbers.h"

namespace vd {

namespace {

// Bytes per pixel of a buffer the options work on, or 0 for depths they leave alone.
int OptionPixelBytes(const PixelBuffer& buffer) {
  int bits = buffer.BitCount();
  return bits == 24 || bits == 32 ? bits / 8 : 0;
}

// Replaces blue, green and red of every pixel through a table of 256 values.
void MapColours(PixelBuffer& buffer, const uint8_t table[256]) {
  const int step = OptionPixelBytes(buffer);
  if (!step) return;
  for (int r = 0; r < buffer.Height(); ++r) {
    uint8_t* p = buffer.Row(r);
    for (int x = 0; x < buffer.Width(); ++x, p += step) {
      p[0] = table[p[0]];
      p[1] = table[p[1]];
      p[2] = table[p[2]];
    }
  }
}

template <int Step>
void BlurRows(PixelBuffer& buffer) {
  const int w = buffer.Width(), h = buffer.Height();
  // In place: the row below and the left neighbour already hold blurred values.
  for (int r = 1; r < h - 1; ++r) {
    const uint8_t* below = buffer.Row(r - 1);
    uint8_t* row = buffer.Row(r);
    const uint8_t* above = buffer.Row(r + 1);
    for (int x = 1; x < w - 1; ++x) {
      const int l = (x - 1) * Step, m = x * Step, rt = (x + 1) * Step;
      for (int c = 0; c < 3; ++c) {
        int sum = below[l + c] + 2 * below[m + c] + below[rt + c] + 2 * row[l + c] + 4 * row[m + c] +
                  2 * row[rt + c] + above[l + c] + 2 * above[m + c] + above[rt + c];
        row[m + c] = uint8_t(sum >> 4);
      }
    }
  }
}

}  // namespace

void BlurPicture(PixelBuffer& buffer) {
  switch (OptionPixelBytes(buffer)) {
    case 3: BlurRows<3>(buffer); break;
    case 4: BlurRows<4>(buffer); break;
    default: break;
  }
}

void TintPicture(PixelBuffer& buffer, int32_t colour) {
  const int step = OptionPixelBytes(buffer);
  if (!step) return;
  const Hls tint = RgbToHls(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255);
  // The result depends on the pixel's lightness alone, and lightness on the sum of its
  // largest and smallest component: one table entry per sum.
  Rgb bySum[511];
  for (int sum = 0; sum <= 510; ++sum) {
    const int low = sum / 2;
    bySum[sum] = HlsToRgb(tint.hue, RgbToHls(sum - low, low, low).luminance, tint.saturation);
  }
  for (int r = 0; r < buffer.Height(); ++r) {
    uint8_t* p = buffer.Row(r);
    for (int x = 0; x < buffer.Width(); ++x, p += step) {
      const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
      const Rgb& v = bySum[high + low];
      p[0] = uint8_t(v.blue);
      p[1] = uint8_t(v.green);
      p[2] = uint8_t(v.red);
    }
  }
}

void AdjustContrastBrightness(PixelBuffer& buffer, int contrast, int brightness) {
  if (!OptionPixelBytes(buffer)) return;
  // Single precision throughout: contrast 50 is a gain of exactly 1 and brightness 100 adds
  // exactly 92.
  const float gain = 0.02f * float(contrast);
  const float offset = 0.02f * float(brightness - 50) * 92.0f + 0.02f * float(contrast - 50) * -128.0f;
  uint8_t table[256];
  for (int v = 0; v < 256; ++v) {
    const float adjusted = offset + gain * float(v);
    table[v] = adjusted >= 255 ? 255 : adjusted <= 0 ? 0 : uint8_t(TruncToInt32(adjusted));
  }
  MapColours(buffer, table);
}

void MakeVideoSafe(PixelBuffer& buffer) {
  const int step = OptionPixelBytes(buffer);
  if (!step) return;
  bool outside = false;
  for (int r = 0; r < buffer.Height() && !outside; ++r) {
    const uint8_t* p = buffer.Row(r);
    for (int x = 0; x < buffer.Width() && !outside; ++x, p += step) {
      for (int c = 0; c < 3; ++c) outside = outside || p[c] < 18 || p[c] > 234;
    }
  }
  if (!outside) return;
  uint8_t table[256];
  for (int v = 0; v < 256; ++v) table[v] = uint8_t((86 * v + 1548) / 100);
  MapColours(buffer, table);
}

}  // namespace vd
