// Timecodes at the global time scale. At rates that are not whole numbers a minute counts
// its true number of frames (1798 at 29.97) while a second counts the rounded rate (30).
#include "Vellumdrifter/TimeLine/Timecode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Vellumdrifter/Doc/Show.h"

namespace vd {

namespace {

constexpr int64_t kHoursShown = 12;
constexpr int64_t kSixty = 60;

// Frames per second rounded, per minute and per hour at a time scale; never 0, so that a
// damaged rate cannot divide by it.
struct Rates {
  int64_t second, minute, hour;
};
Rates RatesAt(int64_t scale) {
  return Rates{std::max<int64_t>((scale + 50) / 100, 1), std::max<int64_t>(60 * scale / 100, 1),
               std::max<int64_t>(36 * scale, 1)};
}

}  // namespace

void FormatTimecode(char* text, int32_t frames, bool shortForm) {
  if (!text) return;
  const Rates rate = RatesAt(timeScale);
  int64_t v = frames < 0 ? -int64_t(frames) : int64_t(frames);
  const int64_t hours = (v / rate.hour) % kHoursShown;
  v -= hours * rate.hour;
  const int64_t minutes = (v / rate.minute) % kSixty;
  v -= minutes * rate.minute;
  const int64_t seconds = (v / rate.second) % kSixty;
  const int64_t rest = (v % rate.second) % kSixty;
  const char frameSeparator = frames < 0 ? '.' : ':';
  if (shortForm) {
    std::snprintf(text, kTimecodeSize, "%02d:%02d%c%02d", int(minutes), int(seconds), frameSeparator, int(rest));
  } else {
    std::snprintf(text, kTimecodeSize, "%02d:%02d:%02d%c%02d", int(hours), int(minutes), int(seconds),
                  frameSeparator, int(rest));
  }
}

void ParseTimecode(int32_t& frames, const char* text) {
  if (!text) return;
  const int64_t f = (int64_t(timeScale) + 50) / 100;
  const int64_t unit[] = {1, f, f * 60, f * 3600};
  constexpr int kGroups = sizeof unit / sizeof unit[0];
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

  int64_t result = 0;
  int group = 0;
  for (int i = int(std::strlen(text)) - 1; i >= 0 && group < kGroups;) {
    if (!isDigit(text[i])) {
      --i;
      continue;
    }
    int64_t value = text[i] - '0';
    if (i > 0 && isDigit(text[i - 1])) value += 10 * (text[i - 1] - '0');
    result += value * unit[group++];
    i -= 2;
  }

  int64_t current = frames;
  if (text[0] == '+') {
    result = current + result;
  } else if (text[0] == '-') {
    result = current - result;
  }
  frames = int32_t(std::clamp<int64_t>(result, INT32_MIN, INT32_MAX));
}

}  // namespace vd
