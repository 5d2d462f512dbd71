#include "Common/CrossPlatform/Platform.h"

#include <windows.h>
#include <process.h>

namespace vd {

namespace {
std::string g_directoryOverride;
HMODULE g_module = nullptr;

struct ThreadStart {
  unsigned (*fn)(void*);
  void* arg;
};

unsigned __stdcall ThreadMain(void* p) {
  ThreadStart start = *static_cast<ThreadStart*>(p);
  delete static_cast<ThreadStart*>(p);
  return start.fn(start.arg);
}
}  // namespace

uint32_t TickCountMs() { return GetTickCount(); }

int64_t PerfCounter() {
  LARGE_INTEGER v;
  QueryPerformanceCounter(&v);
  return v.QuadPart;
}
int64_t PerfFrequency() {
  LARGE_INTEGER v;
  QueryPerformanceFrequency(&v);
  return v.QuadPart;
}
void SleepMs(int ms) { Sleep(DWORD(ms)); }

bool SystemDirectory(std::string& out, size_t limit) {
  if (!g_directoryOverride.empty()) {
    out = g_directoryOverride;
    return true;
  }
  char buf[128];
  UINT n = GetWindowsDirectoryA(buf, UINT(limit < sizeof buf ? limit : sizeof buf));
  if (n == 0 || n >= sizeof buf) return false;
  out.assign(buf, n);
  return true;
}

void SetSystemDirectoryOverride(const std::string& dir) { g_directoryOverride = dir; }

void QueryWorkArea(int& right, int& bottom) {
  RECT r{0, 0, 0, 0};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  right = r.right;
  bottom = r.bottom;
}

void SystemBeep() { MessageBeep(0xFFFFFFFFu); }

bool StartThread(ThreadHandle& handle, unsigned (*fn)(void*), void* arg) {
  auto* start = new ThreadStart{fn, arg};
  uintptr_t h = _beginthreadex(nullptr, 0, ThreadMain, start, 0, nullptr);
  if (h == 0) delete start;
  handle.impl = reinterpret_cast<void*>(h);
  return h != 0;
}

bool ThreadStillActive(const ThreadHandle& handle) {
  DWORD code = 0;
  if (!handle.impl) return false;
  if (!GetExitCodeThread(static_cast<HANDLE>(handle.impl), &code)) return false;
  return code == STILL_ACTIVE;
}

void CloseThread(ThreadHandle& handle) {
  if (handle.impl) CloseHandle(static_cast<HANDLE>(handle.impl));
  handle.impl = nullptr;
}

void* OpenLibrary(const char* fileName) {
  std::string here = ModuleFolder();
  HMODULE h = nullptr;
  if (!here.empty()) h = LoadLibraryA((here + fileName).c_str());
  if (!h) h = LoadLibraryA(fileName);
  return reinterpret_cast<void*>(h);
}
void* LibrarySymbol(void* library, const char* name) {
  return library ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}
void CloseLibrary(void* library) { if (library) FreeLibrary(static_cast<HMODULE>(library)); }

std::string ModuleFolder() {
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(g_module, buf, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return std::string();
  std::string p(buf, n);
  size_t slash = p.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

void SetModuleHandle(void* module) { g_module = static_cast<HMODULE>(module); }
void* ModuleHandle() { return g_module; }

}  // namespace vd

namespace vd {
char PathSeparator() { return '\\'; }
const char* FallbackDirectory() { return "c:"; }
}  // namespace vd
