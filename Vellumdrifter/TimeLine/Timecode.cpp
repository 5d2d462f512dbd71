// Placeholder until the timecode routines land.
#include "Vellumdrifter/TimeLine/Timecode.h"

#include <cstdio>

namespace vd {

void FormatTimecode(char* text, int32_t frames, bool shortForm) { std::snprintf(text, kTimecodeSize, "%d", frames); }
void ParseTimecode(int32_t& frames, const char* text) {}

}  // namespace vd
