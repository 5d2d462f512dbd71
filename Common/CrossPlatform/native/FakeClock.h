// A clock that tests drive in place of the native high-resolution counter, so that playback
// can be run frame by frame without waiting: reads, sleeps and scheduled actions move it on.
// Native backend only.
#pragma once

#include <cstdint>
#include <functional>

namespace vd::headless {

// From now on PerfFrequency() answers `frequency` and PerfCounter() the fake time, starting
// at `start`. Each read returns the time and then moves it on by `ticksPerRead` (work that
// takes time between two reads); SleepMs moves it on by the time slept.
void UseFakeClock(int64_t frequency, int64_t start = 0, int64_t ticksPerRead = 0);
// Back to the system's counter; scheduled actions are dropped.
void UseRealClock();
void AdvanceFakeClock(int64_t ticks);
int64_t FakeClockNow();
// Ticks spent in SleepMs and the number of counter reads since UseFakeClock.
int64_t FakeClockSleptTicks();
int64_t FakeClockReads();
// Runs `action` (typically posting an event) the first time the counter is read at or
// after `tick`, before that read returns.
void AtFakeTime(int64_t tick, std::function<void()> action);

// The backend's wait for a message: sleeps `ms`, and on the fake clock wakes early at the
// first scheduled action within that time (after running it).
void SleepUntilScheduled(int ms);

}  // namespace vd::headless
