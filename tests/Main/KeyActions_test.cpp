/*
 * Checks stepping to the next key, the timing test, the picture path message and the about text by
 * calling the commands on a bare show. The current time is a global that each test sets first, and
 * the message log is emptied before and after use.
 */
#include "Vellumdrifter/Main/KeyActions.h"

#include <gtest/gtest.h>

#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/HelpCommands.h"

namespace {

// A key counts as next only if it lies strictly later: at 40 the step goes to 90, and at 90 or
// beyond it wraps to 0.
TEST(KeyActions, TabGoesToTheNextKeyOrBackToTheStart) {
  vd::Show show;
  show.duration = 300;
  show.track.keyCount = 3;
  show.track.keys[1].time = 40;
  show.track.keys[2].time = 90;
  struct Case {
    int32_t from, to;
  } cases[] = {{0, 40}, {39, 40}, {40, 90}, {89, 90}, {90, 0}, {250, 0}};
  for (const Case& c : cases) {
    vd::currentTime = c.from;
    vd::GoToNextKey(show);
    EXPECT_EQ(vd::currentTime, c.to) << c.from;
  }
}

TEST(KeyActions, TimingTestPicturePathAndAbout) {
  vd::headless::ResetDialogs();
  vd::Show show;
  show.duration = 100;
  show.track.file.SetPath("C:\\pictures\\harbour.bmp");
  vd::currentTime = 7;
  vd::RenderTimingTest(show);
  EXPECT_EQ(vd::currentTime, 300);  // even for a shorter show
  ASSERT_EQ(vd::headless::MessageLog().size(), 1u);
  EXPECT_EQ(vd::headless::MessageLog()[0].rfind("Time  [ ", 0), 0u);
  // The code is the count over 100000, rounded with halves going up: 12345678901 gives 123456.789,
  // so 123457.
  EXPECT_EQ(vd::TimingCode(49999), 0);
  EXPECT_EQ(vd::TimingCode(50000), 1);
  EXPECT_EQ(vd::TimingCode(12345678901), 123457);
  vd::ShowPicturePath(show);
  EXPECT_EQ(vd::headless::MessageLog()[1], "C:\\pictures\\harbour.bmp");
  EXPECT_EQ(vd::AboutText(), std::string("Vellumdrifter version ") + vd::ProductVersion());
  vd::headless::ResetDialogs();
}

}  // namespace
