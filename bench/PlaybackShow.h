// The show the playback timings play, natively (vd_bench) and on real windows
// (editorbench): from the whole of a 6000 x 4000 picture to a quarter-width crop, panning
// right, over 300 frames in the 16:9 shape.
#pragma once

#include <cstdint>

#include "Vellumdrifter/Doc/Show.h"

namespace vdbench {

constexpr int kPlaybackPictureWidth = 6000;
constexpr int kPlaybackPictureHeight = 4000;
constexpr int32_t kPlaybackFrames = 300;

// Gradients, noise and a fine checker, so that neither sampler gets an easy picture.
inline void FillPlaybackPicture(vd::PixelBuffer& b) {
  uint32_t seed = 7;
  for (int r = 0; r < b.Height(); ++r) {
    uint8_t* p = b.Row(r);
    for (int x = 0; x < b.Width(); ++x, p += 3) {
      seed = seed * 1103515245u + 12345u;
      p[0] = uint8_t(x * 255 / kPlaybackPictureWidth + (seed >> 27));
      p[1] = uint8_t(r * 200 / kPlaybackPictureHeight + (((x + r / 3) % 7) < 3 ? 60 : 0));
      p[2] = uint8_t((((x >> 5) ^ (r >> 5)) & 1) ? 50 : 0);
    }
  }
}

inline void MakePlaybackShow(vd::Show& s) {
  s.preparedPicture.Create(kPlaybackPictureWidth, kPlaybackPictureHeight, 24);
  FillPlaybackPicture(s.preparedPicture);
  s.cacheSlotPicture[0] = 0;
  s.lastLoadResult = vd::kLoadedPicture;
  s.blurFrames = 0;
  s.easeType = 3 | 16;
  s.SetAspectMode(vd::kAspect16x9);
  s.duration = kPlaybackFrames;
  s.track.keyCount = 2;
  s.track.keys[0] = vd::KeyFrame();
  s.track.keys[0].centerX = 3000;
  s.track.keys[0].centerY = 2000;
  s.track.keys[0].width = 6000;
  s.track.keys[1] = s.track.keys[0];
  s.track.keys[1].centerX = 4500;
  s.track.keys[1].width = 1500;
  s.track.keys[1].time = kPlaybackFrames;
}

}  // namespace vdbench
