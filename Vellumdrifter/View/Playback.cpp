// Playback: the current time follows the high-resolution counter from where play began,
// each frame is rendered into the viewer as it comes due (frames are dropped when rendering
// is slower than the frame rate), the timeline's cursor follows, and the loop reads the
// events itself until the end, a key, or a click stops it.
#include <algorithm>
#include <limits>

#include "Common/CrossPlatform/Platform.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"
#include "Common/CrossPlatform/Surface.h"

namespace vd {

namespace {
constexpr int32_t kNoFrame = std::numeric_limits<int32_t>::min();
// The longest single sleep between frames; a frame is never longer at any real rate.
constexpr int64_t kLongestWaitMs = 1000;
}  // namespace

void ViewerPane::ShowTransportStates() {
  ScopedSurface drawing(*this);
  backButton.SetState(BitmapButton::kNormal);
  stopButton.SetState(BitmapButton::kNormal);
  playButton.SetState(BitmapButton::kNormal);
  if (playback.direction == 1) playButton.SetState(BitmapButton::kActive);
  if (playback.direction == -1) backButton.SetState(BitmapButton::kActive);
}

void ViewerPane::Play(int32_t direction) {
  playback.direction = direction > 0 ? 1 : direction < 0 ? -1 : 0;
  ShowTransportStates();
  // Stopping ends a loop in progress at its next test; a loop already running goes on in
  // the new direction.
  if (playback.direction == 0 || looping_ || !Handle()) return;
  playback.endTime = show_.duration;
  if (currentTime >= playback.endTime) currentTime = 0;
  playback.startTime = currentTime;
  playback.startCounter = PerfCounter();
  playback.framesDrawn = 0;
  looping_ = true;
  PlaybackLoop();
  looping_ = false;
  Seek(show_, currentTime, true);
}

void ViewerPane::PlaybackLoop() {
  int32_t drawnTime = kNoFrame;
  int32_t shownTime = kNoFrame;
  while (playback.direction != 0) {
    AdvancePlayback(drawnTime);
    // Redrawing the same cursor and timecode again would show nothing new.
    if (currentTime != shownTime) {
      if (TimelinePane* timeline = WindowSlot<TimelinePane>::Live()) timeline->KeepTimeVisible();
      ShowTime(currentTime);
      shownTime = currentTime;
    }
    Message m;
    if (PeekNextMessage(m)) {
      if (PlaybackEventEnds(m)) break;
    } else if (playback.direction != 0 && currentTime == drawnTime) {
      WaitForNextFrame();
    }
  }
  Play(0);
}

void ViewerPane::AdvancePlayback(int32_t& drawnTime) {
  int32_t t = currentTime;
  if (t < 0 || t > playback.endTime) Play(0);
  // Ahead of the clock the frame due is the one on screen: it is not rendered again.
  if (t != drawnTime || playback.direction == 0) {
    Seek(show_, t, false);
    const int64_t shownBefore = framesShown;
    Redraw(true);
    playback.framesDrawn += int32_t(framesShown - shownBefore);
    drawnTime = currentTime;
  }
  if (playback.direction == 0) return;
  int64_t frames = (PerfCounter() - playback.startCounter) / playback.ticksPerFrame;
  int64_t time = frames * playback.direction + playback.startTime;
  // A clock that jumps far (a machine woken from sleep) must stop play, not wrap around.
  time = std::clamp<int64_t>(time, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  currentTime = int32_t(time);
}

void ViewerPane::WaitForNextFrame() {
  int64_t now = PerfCounter();
  int64_t elapsed = std::max<int64_t>(now - playback.startCounter, 0);
  int64_t due = playback.startCounter + (elapsed / playback.ticksPerFrame + 1) * playback.ticksPerFrame;
  int64_t frequency = std::max<int64_t>(PerfFrequency(), 1);
  // Rounded up: waking a little late shows the frame a little late, never drops it.
  int64_t ms = ((due - now) * 1000 + frequency - 1) / frequency;
  WaitForMessage(int(std::clamp<int64_t>(ms, 1, kLongestWaitMs)));
}

bool ViewerPane::PlaybackEventEnds(const Message& m) {
  switch (m.message) {
    case msg::kPaint:
      DiscardPaint(m);
      return false;
    case msg::kKeyDown:
      return true;
    case msg::kLButtonUp: {
      int x = MouseX(m.lParam), y = MouseY(m.lParam);
      TimelinePane* timeline = WindowSlot<TimelinePane>::Live();
      if (timeline && timeline->Handle() && m.window == timeline->Handle()) {
        // Play goes on from the time clicked on the timeline.
        currentTime = timeline->XToTime(x + timeline->HorzScrollPos());
        playback.startTime = currentTime;
        playback.startCounter = PerfCounter();
        return false;
      }
      if (!Handle() || m.window != Handle()) return true;
      return PointInRect(backButton.Bounds(), x, y) || PointInRect(stopButton.Bounds(), x, y) ||
             PointInRect(playButton.Bounds(), x, y);
    }
    default:
      return false;
  }
}

}  // namespace vd
