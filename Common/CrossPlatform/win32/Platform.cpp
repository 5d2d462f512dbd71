#include "Common/CrossPlatform/Platform.h"

#include <windows.h>

namespace vd {

namespace {
std::string g_directoryOverride;
HMODULE g_module = nullptr;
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
  // An override wins and is returned whole, whatever the limit.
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
  // A result of MAX_PATH means the path was cut short, so it is treated as a failure.
  if (n == 0 || n >= MAX_PATH) return std::string();
  std::string p(buf, n);
  size_t slash = p.find_last_of("\\/");
  // The separator stays on, because OpenLibrary appends the file name directly.
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

void SetModuleHandle(void* module) { g_module = static_cast<HMODULE>(module); }
void* ModuleHandle() { return g_module; }

}  // namespace vd

namespace vd {
char PathSeparator() { return '\\'; }
const char* FallbackDirectory() { return "c:"; }
}  // namespace vd
