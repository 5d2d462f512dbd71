// The output aspect modes: the frame's height ÷ width × 10000, stored in the show record and
// the settings. 5626 is 16:9 letterboxed inside a 4:3 frame, told apart from plain 16:9 by
// its last digit.
#pragma once

#include <cstdint>

namespace vd {

constexpr int32_t kAspect4x3 = 7500;
constexpr int32_t kAspect16x9 = 5625;
constexpr int32_t kAspectLetterbox = 5626;
// Any other shape the viewer shape dialog sets is kept too; a settings file written by hand
// is held to shapes from 100:1 to 1:10, as the tool gives a frame size of its own.
constexpr int32_t kMinAspectMode = 100;
constexpr int32_t kMaxAspectMode = 100000;
// The letterboxed frame itself is 4:3.
constexpr float kLetterboxFrameShape = 0.75f;

}  // namespace vd
