// The headless backend's fonts: fixed metrics over the built-in 5 × 7 glyphs.
#pragma once

#include "Common/CrossPlatform/Fonts.h"

namespace vd::headless {

struct HeadlessFont {
  FontRequest request;
  int pixelSize = 0;
  bool bold = false;
};

// The font a surface draws with when none was selected (the platform's system font).
const HeadlessFont& DefaultFont();
inline const HeadlessFont& FontOf(FontHandle f) {
  return f ? *static_cast<const HeadlessFont*>(f) : DefaultFont();
}

}  // namespace vd::headless
