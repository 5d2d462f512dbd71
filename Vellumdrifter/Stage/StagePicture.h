// The picture as the stage draws it: below full size, a copy of the prepared picture reduced
// by area averaging to the drawn size, made once per picture and zoom, so that a repaint
// copies pixels one to one instead of stretching a picture of many millions of pixels, and
// a small zoom shows every pixel's share rather than dropping most of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Common/CDib/PixelBuffer.h"

namespace vd {

class Show;

class StagePictureCopy {
 public:
  // What to draw into a width × height rectangle: the reduced copy when the picture is
  // larger than that, otherwise (or when no copy can be made) the picture itself.
  PixelBuffer& For(const Show& show, PixelBuffer& picture, int width, int height);
  // Drops the copy; the next For makes it again.
  void Forget();
  // True when the last For made a new copy (for tests and the benchmark).
  bool MadeCopy() const { return madeCopy_; }

 private:
  std::string Fingerprint(const Show& show, const PixelBuffer& picture, int width, int height) const;

  std::unique_ptr<PixelBuffer> copy_;
  std::string fingerprint_;
  bool madeCopy_ = false;
};

}  // namespace vd
