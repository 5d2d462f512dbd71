/*
 * Supplies time, sleeping, the settings folder and dynamic libraries on Linux. The performance
 * counter, its frequency and the sleeps share one clock record: while the fake clock is on they
 * work from its tick count, otherwise from the system. TickCountMs reads the system clock in both
 * cases. Actions scheduled at fake times run inside PerfCounter and SleepUntilScheduled, on the
 * caller's thread. Library loading starts from the folder of the running executable.
 */
#include "Common/CrossPlatform/Platform.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "Common/CrossPlatform/native/FakeClock.h"

namespace vd {

namespace {
std::string g_directoryOverride;
void* g_module = nullptr;
}  // namespace

// The cast wraps to 0 after 2^32 ms, about 49.7 days, so compare two readings by unsigned
// subtraction.
uint32_t TickCountMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

namespace {
struct FakeClock {
  bool on = false;
  int64_t frequency = 1000000000;
  int64_t now = 0;
  int64_t ticksPerRead = 0;
  int64_t slept = 0;
  int64_t reads = 0;
  std::vector<std::pair<int64_t, std::function<void()>>> scheduled;  // in the order given
};
FakeClock g_clock;

// Actions due at the fake time, each run once, in the order they were scheduled.
void RunDueActions() {
  // An action may schedule more actions and so reallocate the vector; it is therefore moved out
  // and erased before it runs. The index stays put after an erase, since the next entry has slid
  // into its place. Order is that of scheduling, not of ticks: at time 60, an entry for 50 added
  // before one for 20 runs first.
  for (size_t i = 0; i < g_clock.scheduled.size();) {
    if (g_clock.scheduled[i].first <= g_clock.now) {
      auto action = std::move(g_clock.scheduled[i].second);
      g_clock.scheduled.erase(g_clock.scheduled.begin() + std::ptrdiff_t(i));
      if (action) action();
    } else {
      ++i;
    }
  }
}
}  // namespace

namespace headless {
void UseFakeClock(int64_t frequency, int64_t start, int64_t ticksPerRead) {
  // Starting over also drops scheduled actions and zeroes the counts.
  g_clock = FakeClock();
  g_clock.on = true;
  g_clock.frequency = frequency > 0 ? frequency : 1;
  g_clock.now = start;
  g_clock.ticksPerRead = ticksPerRead;
}
void UseRealClock() { g_clock = FakeClock(); }
// Runs no actions; those now due wait for the next PerfCounter or SleepUntilScheduled.
void AdvanceFakeClock(int64_t ticks) { g_clock.now += ticks; }
int64_t FakeClockNow() { return g_clock.now; }
int64_t FakeClockSleptTicks() { return g_clock.slept; }
int64_t FakeClockReads() { return g_clock.reads; }
void AtFakeTime(int64_t tick, std::function<void()> action) { g_clock.scheduled.emplace_back(tick, std::move(action)); }

void SleepUntilScheduled(int ms) {
  if (!g_clock.on) {
    SleepMs(ms);
    return;
  }
  int64_t until = g_clock.now + int64_t(ms < 0 ? 0 : ms) * g_clock.frequency / 1000;
  // Wakes early for the nearest action. At 1000 ticks a second, now 100 and a 50 ms sleep, until
  // is 150; an action at 120 cuts it to 120 and 20 ticks count as slept. An overdue action at 80
  // is raised to 100, so time does not run backwards.
  for (const auto& s : g_clock.scheduled) until = std::min(until, std::max(s.first, g_clock.now));
  g_clock.slept += until - g_clock.now;
  g_clock.now = until;
  RunDueActions();
}
}  // namespace headless

int64_t PerfCounter() {
  if (g_clock.on) {
    ++g_clock.reads;
    RunDueActions();
    int64_t t = g_clock.now;
    // The step follows the reading, so a loop that polls the counter sees time pass if
    // ticksPerRead is positive.
    g_clock.now += g_clock.ticksPerRead;
    return t;
  }
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
int64_t PerfFrequency() { return g_clock.on ? g_clock.frequency : 1000000000; }

void SleepMs(int ms) {
  if (g_clock.on) {
    // Division rounds down: 3 ms at 100 ticks a second is 0 ticks. Unlike SleepUntilScheduled,
    // this runs no actions.
    int64_t ticks = int64_t(ms < 0 ? 0 : ms) * g_clock.frequency / 1000;
    g_clock.now += ticks;
    g_clock.slept += ticks;
    return;
  }
  usleep(useconds_t(ms) * 1000u);
}

bool SystemDirectory(std::string& out, size_t limit) {
  std::string dir = g_directoryOverride;
  if (dir.empty()) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as missing.
    if (xdg && *xdg) dir = std::string(xdg) + "/Vellumdrifter";
    else if (home && *home) dir = std::string(home) + "/.config/Vellumdrifter";
    else return false;
    // Create ~/.config and the product folder when they are missing.
    std::string parent = dir.substr(0, dir.rfind('/'));
    mkdir(parent.c_str(), 0755);
    mkdir(dir.c_str(), 0755);
  }
  // Leaves room for a terminator: a limit of 260 accepts 259 bytes. On failure out is unchanged.
  if (dir.size() >= limit) return false;
  out = dir;
  return true;
}

void SetSystemDirectoryOverride(const std::string& dir) { g_directoryOverride = dir; }

// The headless window system has one screen of this size, less a task bar.
void QueryWorkArea(int& right, int& bottom) {
  right = 1920;
  bottom = 1040;
}

// Headless: there is no speaker; the editor link counts beeps for tests.
void SystemBeep() {}

void* OpenLibrary(const char* fileName) {
  // The Windows name maps to the native library of the same stem: QuillJpeg.dll → libQuillJpeg.so.
  std::string name = fileName;
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
    name = "lib" + name.substr(0, name.size() - 4) + ".so";
  std::string here = ModuleFolder();
  void* h = nullptr;
  if (!here.empty()) h = dlopen((here + name).c_str(), RTLD_NOW | RTLD_LOCAL);
  // An installed tool lives in bin/ with its libraries in lib/vellumdrifter/.
  if (!h && !here.empty()) h = dlopen((here + "../lib/vellumdrifter/" + name).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) h = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  return h;
}
void* LibrarySymbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }
void CloseLibrary(void* library) { if (library) dlclose(library); }

std::string ModuleFolder() {
  char buf[4096];
  // readlink writes no terminator, so the string is built from the returned length. The final
  // slash is kept because OpenLibrary appends names directly.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  std::string p(buf, size_t(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

void SetModuleHandle(void* module) { g_module = module; }
void* ModuleHandle() { return g_module; }

}  // namespace vd

namespace vd {
char PathSeparator() { return '/'; }
const char* FallbackDirectory() { return "."; }
}  // namespace vd
