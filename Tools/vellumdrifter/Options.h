// Typed values of the render command: whole words only, within their range.
#pragma once

#include <cstdint>
#include <string>

namespace vdtool {

// "WxH", 40 to 8192 wide and 1 to 8192 high.
bool ParseSize(const std::string& s, int& width, int& height);
// Frames per second, whole or decimal (29.97), 1 to 1000, as the time scale (fps × 100).
bool ParseRate(const std::string& s, int32_t& timeScale);
// "A-B" with A <= B, or one frame "A".
bool ParseRange(const std::string& s, int& first, int& last);

}  // namespace vdtool
