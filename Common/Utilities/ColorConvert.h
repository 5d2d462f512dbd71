// Integer red-green-blue ⇄ hue-luminance-saturation on the colour chooser's scales:
// components 0..255, hue, luminance and saturation 0..240 (hue 0 and 240 are the same red).
#pragma once

namespace vd {

struct Hls {
  int hue, luminance, saturation;
};
struct Rgb {
  int red, green, blue;
};

Hls RgbToHls(int red, int green, int blue);
// Hue may lie anywhere in -160..400: each channel's shifted hue is wrapped once.
Rgb HlsToRgb(int hue, int luminance, int saturation);
int HueToRgb(int m1, int m2, int hue);

}  // namespace vd
