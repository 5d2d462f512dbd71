// The operating-system services the core needs: time, run-time libraries, the system
// directory, the screen work area and the beep (the second thread is in Worker.h). One
// implementation per backend (win32/ for the plug-in, native/ for the Linux build).
#pragma once

#include <cstdint>
#include <string>

namespace vd {

// Milliseconds since the system started (wraps like the Windows tick count).
uint32_t TickCountMs();
// The high-resolution counter's current value and its ticks per second.
int64_t PerfCounter();
int64_t PerfFrequency();
void SleepMs(int ms);

// The directory that holds the settings file: the Windows directory in the plug-in.
// Natively it is $XDG_CONFIG_HOME/Vellumdrifter (or ~/.config/Vellumdrifter), created on
// demand, unless SetSystemDirectoryOverride named another one.
// Returns false when the directory cannot be obtained.
bool SystemDirectory(std::string& out, size_t limit);
// Tests and the command-line tool point the settings somewhere else; empty clears it.
void SetSystemDirectoryOverride(const std::string& dir);

// Right and bottom edge of the screen's work area.
void QueryWorkArea(int& right, int& bottom);

void SystemBeep();

// Run-time libraries.
void* OpenLibrary(const char* fileName);
void* LibrarySymbol(void* library, const char* name);
void CloseLibrary(void* library);
// The folder the plug-in module was loaded from (with a trailing separator), so that the
// JPEG library is found next to it; empty when unknown.
std::string ModuleFolder();

// The module handle recorded at library attach (null natively).
void SetModuleHandle(void* module);
void* ModuleHandle();

}  // namespace vd

namespace vd {
// Separator between a directory and a file name, and the directory used when the system
// directory cannot be obtained ("c:" in the plug-in).
char PathSeparator();
const char* FallbackDirectory();
}  // namespace vd
