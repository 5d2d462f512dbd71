// Playback on the fake clock: the time follows the counter, frames are dropped when drawing
// is slower than the frame rate, and the loop ends on the events that end it without
// handing them on.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Vellumdrifter/TimeLine/Timecode.h"
#include "tests/View/ViewerFixture.h"

namespace vdtest {
namespace {

namespace hl = vd::headless;

// Play returns only when its loop has ended, so each test schedules its input on the fake clock
// first, calls Play and then checks where the time stopped.
class PlaybackTest : public ViewerTest {
 protected:
  // Painting and window creation leave recorded messages and queued events behind. Both are
  // cleared here, the queue by taking messages without dispatching them, so that what a test later
  // finds was caused by its own play. The main window gets the focus because the tests look there
  // for a key that was handed on.
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->Paint();
    main->seen.clear();
    stage->seen.clear();
    while (hl::PendingEvents()) {
      vd::Message m;
      if (!vd::WaitMessage(m)) break;
    }
    hl::SetFocusWindow(main->Handle());
  }

  // Runs `action` once the clock is this many frame periods past now.
  void AtFrames(double frames, std::function<void()> action) {
    // The offset counts from the clock at the moment of the call. Tests use halves such as 5.5,
    // which is 1835168 ticks, so that the event falls in the middle of a frame period and the
    // expected frame, 5, does not hang on rounding at a boundary.
    hl::AtFakeTime(hl::FakeClockNow() + int64_t(frames * double(kTicksPerFrame)), std::move(action));
  }

  // The times the timecode showed during play, in order.
  std::vector<int32_t> ShownTimes() const {
    // Timecodes are turned back into times by formatting every time of the show and looking up
    // each logged text; other texts find no match and are skipped. Repeats in a row count once,
    // but a step back would still appear. The whole log is read, so a test that plays several
    // times clears it before each run.
    std::map<std::string, int32_t> byText;
    for (int32_t t = 0; t <= show->duration; ++t) {
      char text[vd::kTimecodeSize];
      vd::FormatTimecode(text, t, false);
      byText[text] = t;
    }
    std::vector<int32_t> times;
    for (const auto& r : hl::TextLog()) {
      auto it = byText.find(r.text);
      if (it != byText.end() && (times.empty() || times.back() != it->second)) times.push_back(it->second);
    }
    return times;
  }

  vd::Point Middle(const vd::BitmapButton& b) const {
    return vd::Point{(b.Bounds().left + b.Bounds().right) / 2, (b.Bounds().top + b.Bounds().bottom) / 2};
  }
};

TEST_F(PlaybackTest, ForwardFromTheEndStartsAtZeroAndAKeyStopsWhereTheClockIs) {
  // Forward play from the last frame would have nothing to show, so it begins again at 0. The key
  // arrives at 5.5 periods, which leaves frame 5 on view.
  vd::currentTime = show->duration;
  AtFrames(5.5, [] { hl::PostKey(75); });
  viewer->Play(1);
  EXPECT_EQ(vd::currentTime, 5);
  EXPECT_EQ(viewer->playback.direction, 0);
  EXPECT_EQ(viewer->playback.startTime, 0);
  // The key ended play and was not delivered as a command.
  EXPECT_FALSE(main->Saw(vd::msg::kKeyDown));
  EXPECT_EQ(hl::PendingEvents(), 0u);
  EXPECT_EQ(ShownTimes(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(PicturePixels(), HostFramePixels(5));
  EXPECT_EQ(viewer->playButton.State(), vd::BitmapButton::kNormal);
}

TEST_F(PlaybackTest, BackwardsFromZeroShowsFrameZeroForOneFrameAndStops) {
  int64_t start = hl::FakeClockNow();
  viewer->Play(-1);
  EXPECT_EQ(vd::currentTime, 0);
  EXPECT_EQ(viewer->playback.direction, 0);
  // Counter reads cost no ticks in this test, so the elapsed time shows that frame 0 was held for
  // at least one period, yet play stopped before a second had passed.
  int64_t played = hl::FakeClockNow() - start;
  EXPECT_GE(played, kTicksPerFrame);
  EXPECT_LT(played, 2 * kTicksPerFrame);
  EXPECT_EQ(PicturePixels(), HostFramePixels(0));
  EXPECT_EQ(viewer->backButton.State(), vd::BitmapButton::kNormal);
}

TEST_F(PlaybackTest, PlaysToTheEndSleepingWhenAheadAndDroppingFramesWhenBehind) {
  // At 1000 ticks a read the loop stays ahead of the clock. At one and a half periods, 500500
  // ticks, a single read already passes a whole frame, so frames must be dropped and there is no
  // time left to sleep.
  struct Case {
    int64_t ticksPerRead;  // the time one counter read stands for: drawing cost
    bool everyFrame;
  } cases[] = {{1000, true}, {kTicksPerFrame * 3 / 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticksPerRead);
    // Each case needs a fresh clock for its totals too: the second expects no sleep at all,
    // although the first slept through most of the show.
    hl::UseFakeClock(kFrequency, 5000000, c.ticksPerRead);
    hl::TextLog().clear();
    vd::currentTime = 0;
    viewer->Play(1);
    EXPECT_EQ(vd::currentTime, show->duration);
    EXPECT_EQ(viewer->playback.direction, 0);
    EXPECT_EQ(PicturePixels(), HostFramePixels(show->duration));
    std::vector<int32_t> shown = ShownTimes();
    // Stops here on an empty list, since back() and front() below need at least one element.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), show->duration);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    if (c.everyFrame) {
      EXPECT_EQ(shown.front(), 0);
      EXPECT_EQ(shown.size(), size_t(show->duration + 1));
      // Ahead of the clock the loop sleeps for nearly all of the show's length; a loop that
      // spun would read the counter hundreds of times a frame instead.
      EXPECT_GE(hl::FakeClockSleptTicks(), kTicksPerFrame * (show->duration - 1));
      // For a duration of 30 the limit is 192 reads.
      EXPECT_LT(hl::FakeClockReads(), 6 * (show->duration + 2));
    } else {
      EXPECT_LT(shown.size(), size_t(show->duration));
      EXPECT_EQ(hl::FakeClockSleptTicks(), 0);
    }
  }
}

TEST_F(PlaybackTest, EventsThatEndPlayAreNotHandedOn) {
  // The time reached tells which event stopped play: 5 for the event under test at 5.5 periods, 9
  // for the fallback key at 9.5.
  struct Case {
    const char* name;
    std::function<void()> post;
    bool ends;
  } cases[] = {
      {"key", [] { hl::PostKey(32); }, true},
      {"release on the stage", [this] { hl::PostMouse(stage->Handle(), vd::msg::kLButtonUp, 50, 50); },
       true},
      {"release on the main window", [this] { hl::PostMouse(main->Handle(), vd::msg::kLButtonUp, 5, 5); },
       true},
      {"release on stop",
       [this] {
         vd::Point p = Middle(viewer->stopButton);
         hl::PostMouse(viewer->Handle(), vd::msg::kLButtonUp, p.x, p.y);
       },
       true},
      {"release on play",
       [this] {
         vd::Point p = Middle(viewer->playButton);
         hl::PostMouse(viewer->Handle(), vd::msg::kLButtonUp, p.x, p.y);
       },
       true},
      {"release on back",
       [this] {
         vd::Point p = Middle(viewer->backButton);
         hl::PostMouse(viewer->Handle(), vd::msg::kLButtonUp, p.x, p.y);
       },
       true},
      {"release on the picture", [this] { hl::PostMouse(viewer->Handle(), vd::msg::kLButtonUp, 30, 30); },
       false},
      {"release on the set-key button",
       [this] {
         vd::Point p = Middle(viewer->keyButton);
         hl::PostMouse(viewer->Handle(), vd::msg::kLButtonUp, p.x, p.y);
       },
       false},
      {"press on the stage", [this] { hl::PostMouse(stage->Handle(), vd::msg::kLButtonDown, 50, 50); },
       false},
      {"character", [] { hl::PostChar('p'); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main->seen.clear();
    stage->seen.clear();
    // The count is kept to show that a release on the set-key button during play adds no key.
    int32_t keys = show->track.keyCount;
    vd::currentTime = 0;
    AtFrames(5.5, c.post);
    // Play that goes on is stopped later by a key.
    AtFrames(9.5, [] { hl::PostKey(75); });
    viewer->Play(1);
    EXPECT_EQ(vd::currentTime, c.ends ? 5 : 9);
    EXPECT_TRUE(main->seen.empty());
    EXPECT_TRUE(stage->seen.empty());
    EXPECT_EQ(show->track.keyCount, keys);
    EXPECT_EQ(viewer->stopButton.State(), vd::BitmapButton::kNormal);
    // Whatever was not taken (the key after an ending event) is dropped for the next case.
    while (hl::PendingEvents()) {
      // Taken but not dispatched, so the recording windows stay empty.
      vd::Message m;
      if (!vd::WaitMessage(m)) break;
    }
    hl::UseFakeClock(kFrequency, 1000000, 0);
  }
}

TEST_F(PlaybackTest, ATimelineClickGoesOnFromTheClickedTime) {
  // The show is made longer, and its last key moved along, so that play can run three frames past
  // the clicked time without reaching the end.
  show->duration = 90;
  show->track.keys[1].time = 90;
  timeline->SetHorzScrollPos(0, false);
  // XToTime is given the scroll position plus the client x, while the click below is posted at the
  // client x alone, 44.
  int32_t clicked = timeline->XToTime(44 + timeline->HorzScrollPos());
  ASSERT_GT(clicked, 0);
  ASSERT_LT(clicked, 80);
  vd::currentTime = 0;
  // The key is scheduled from inside the click's action, so its 3.5 periods count from the click.
  // Play restarts its reckoning there and stops at the clicked time plus 3.
  AtFrames(5.5, [&] {
    hl::PostMouse(timeline->Handle(), vd::msg::kLButtonUp, 44, 40);
    AtFrames(3.5, [] { hl::PostKey(75); });
  });
  viewer->Play(1);
  EXPECT_EQ(vd::currentTime, clicked + 3);
  EXPECT_EQ(viewer->playback.startTime, clicked);
}

TEST_F(PlaybackTest, PlayButtonStartsPlayAndShowsItActive) {
  vd::Point p = Middle(viewer->playButton);
  // A pixel of the button's face: its shade tells the image shown.
  auto face = [&] { return hl::PixelAt(ViewerSurface(), viewer->playButton.Bounds().left + 3, p.y); };
  vd::Color normalFace = face();
  // Both start with values that fail the checks below if the action never runs during play.
  int activeWhilePlaying = -1;
  vd::Color activeFace = normalFace;
  AtFrames(2.5, [&] {
    activeWhilePlaying = viewer->playButton.State();
    activeFace = face();
    hl::PostKey(75);
  });
  hl::PostMouse(viewer->Handle(), vd::msg::kLButtonDown, p.x, p.y);
  hl::PostMouse(viewer->Handle(), vd::msg::kLButtonUp, p.x, p.y);
  vd::Message m;
  ASSERT_TRUE(vd::WaitMessage(m));
  vd::DispatchMessageTo(m);
  EXPECT_EQ(viewer->playButton.State(), vd::BitmapButton::kPressed);
  EXPECT_NE(face(), normalFace);
  ASSERT_TRUE(vd::WaitMessage(m));
  // Dispatching the release starts play and comes back only after the key at 2.5 periods. The
  // active look must therefore be sampled by the scheduled action; by now the button is normal
  // again.
  vd::DispatchMessageTo(m);
  EXPECT_EQ(activeWhilePlaying, vd::BitmapButton::kActive);
  EXPECT_NE(activeFace, normalFace);
  EXPECT_EQ(viewer->playButton.State(), vd::BitmapButton::kNormal);
  EXPECT_EQ(face(), normalFace);
  EXPECT_EQ(vd::currentTime, 2);
  // This comes from the button's own handling: Play called directly sends the stage nothing, as
  // the test of ending events checks.
  EXPECT_TRUE(stage->Saw(vd::msgCancelDrag));
}

}  // namespace
}  // namespace vdtest
