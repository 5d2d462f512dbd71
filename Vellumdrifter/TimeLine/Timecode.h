// Times as the editor shows and reads them: hours:minutes:seconds:frames at the global time
// scale, in the long form (the viewer) or without the hours (the timeline's ruler).
#pragma once

#include <cstdint>

namespace vd {

constexpr int kTimecodeSize = 16;  // "hh:mm:ss:ff" and the terminator, with room to spare

// Writes the timecode of `frames` into text (at least kTimecodeSize characters); a negative
// time puts "." before the frames.
void FormatTimecode(char* text, int32_t frames, bool shortForm);
// Reads typed text against the current value in `frames`: "+" adds, "-" subtracts, anything
// else replaces it.
void ParseTimecode(int32_t& frames, const char* text);

}  // namespace vd
