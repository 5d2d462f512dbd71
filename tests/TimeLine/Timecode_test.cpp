#include "Vellumdrifter/TimeLine/Timecode.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Vellumdrifter/Doc/Show.h"

namespace {

struct FormatCase {
  int32_t timeScale, frames;
  bool shortForm;
  const char* expected;
};

TEST(Timecode, FormatsAtTheGlobalTimeScale) {
  const FormatCase cases[] = {
      {3000, 1799, false, "00:00:59:29"},
      {3000, -45, true, "00:01.15"},
      {3000, 0, false, "00:00:00:00"},
      {3000, 1799, true, "00:59:29"},
      {3000, -1799, false, "00:00:59.29"},
      // At 29.97 a minute holds 1798 frames, a second 30.
      {2997, 1797, false, "00:00:59:27"},
      {2997, 1798, false, "00:01:00:00"},
      {2997, 36 * 2997, false, "01:00:00:00"},
      {2500, 1249, false, "00:00:49:24"},
      // Hours count up to 11 and start again.
      {3000, 11 * 108000 + 1800 + 31, false, "11:01:01:01"},
      {3000, 13 * 108000, false, "01:00:00:00"},
      {3000, INT32_MIN, true, "06:28.08"},
      // A damaged rate gives some text and never divides by zero.
      {0, 5, false, "05:00:00:00"},
  };
  for (const FormatCase& c : cases) {
    vd::timeScale = c.timeScale;
    char text[vd::kTimecodeSize];
    vd::FormatTimecode(text, c.frames, c.shortForm);
    EXPECT_STREQ(text, c.expected) << c.frames << " frames at " << c.timeScale << (c.shortForm ? " short" : " long");
  }
}

struct ParseCase {
  int32_t timeScale, current;
  const char* text;
  int32_t expected;
};

TEST(Timecode, ParsesGroupsFromTheEnd) {
  const ParseCase cases[] = {
      {3000, 0, "1:00", 30},
      {3000, 100, "+10", 110},
      {3000, 100, "-1:00", 70},
      {3000, 7, "", 0},
      {3000, 7, "ab", 0},
      {3000, 0, "00:00:59:29", 1799},
      // Frames, seconds, minutes, hours; a fifth group is ignored.
      {3000, 0, "1:2:3:4:5", 5 + 4 * 30 + 3 * 1800 + 2 * 108000},
      {3000, 0, "99:99:99:99", 99 + 99 * 30 + 99 * 1800 + 99 * 108000},
      // Two digits make a group; a lone digit is a group of its own.
      {3000, 0, "123", 23 + 30},
      {3000, 0, "1:5", 5 + 30},
      {3000, 0, "12:34.56", 56 + 34 * 30 + 12 * 1800},
      {2997, 0, "1:00", 30},
      {3000, INT32_MAX, "+10", INT32_MAX},
      {3000, INT32_MIN, "-10", INT32_MIN},
  };
  for (const ParseCase& c : cases) {
    vd::timeScale = c.timeScale;
    int32_t frames = c.current;
    vd::ParseTimecode(frames, c.text);
    EXPECT_EQ(frames, c.expected) << '"' << c.text << "\" from " << c.current;
  }
}

// At whole frame rates typed groups and written fields count the same frames.
TEST(Timecode, ReadsBackWhatItWritesAtWholeRates) {
  for (int32_t scale : {3000, 2500, 2400}) {
    vd::timeScale = scale;
    for (int32_t frames : {0, 1, 29, 1797, 1798, 1799, 40000, 107891}) {
      char text[vd::kTimecodeSize];
      vd::FormatTimecode(text, frames, false);
      int32_t back = -1;
      vd::ParseTimecode(back, text);
      EXPECT_EQ(back, frames) << text << " at " << scale;
    }
  }
}

}  // namespace
