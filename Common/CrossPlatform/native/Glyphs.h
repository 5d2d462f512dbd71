// The headless backend's built-in 5 × 7 font: one row of five pixels (bit 4 leftmost) for
// each of seven rows, for the printable ASCII characters.
#pragma once

#include <cstdint>

namespace vd::headless {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;
// The rows of a character; a box for anything outside printable ASCII.
const uint8_t* GlyphRows(unsigned char c);

}  // namespace vd::headless
