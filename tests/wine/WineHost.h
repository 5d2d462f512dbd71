// Running the plug-in's test host under Wine from the native test programs: where the
// plug-in build and the Wine prefix are, and how to call vdhost.exe and read its output.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace winetest {

struct WineSetup {
  std::string binDir;      // Vellumdrifter.dll, vdhost.exe, PREMINFO.dll
  std::string prefix;      // WINEPREFIX
  std::string wine;        // the wine launcher
  std::string objdump;     // the i686 objdump
  std::string workDir;     // this program's scratch folder, the current directory of every run
  std::string skipReason;  // why nothing can be run here; empty when all is in place
};

// Read once from the paths the build recorded (environment variables of the same names
// override them: VD_WIN32_DIR, VD_WINEPREFIX, VD_WINE, VD_OBJDUMP).
const WineSetup& Plugin();

// `wine vdhost.exe args...` in the work folder, headless; the exit code, with standard
// output and error in `output`.
int RunVdhost(const std::vector<std::string>& args, std::string& output);
// A shell command; exit code, output as above.
int RunCommand(const std::string& command, std::string& output);

// The prefix's Windows directory, where the plug-in keeps its settings file.
std::string WindowsDirectory();

bool ReadBytes(const std::string& path, std::vector<uint8_t>& out);
bool WriteBytes(const std::string& path, const void* data, size_t size);

// True on CI (CI=true): there a Wine test that cannot run fails instead of skipping, so the run
// never passes without the plug-in having been checked.
bool OnCi();

}  // namespace winetest

// Ends the test when something it needs is missing here: skipped, with the reason, on a
// developer's machine; failed on CI.
#define WINE_TEST_CANNOT_RUN(reason)                           \
  do {                                                         \
    if (winetest::OnCi()) FAIL() << "cannot run: " << (reason); \
    GTEST_SKIP() << (reason);                                  \
  } while (0)

#define REQUIRE_PLUGIN()                                   \
  do {                                                     \
    if (!winetest::Plugin().skipReason.empty()) {          \
      WINE_TEST_CANNOT_RUN(winetest::Plugin().skipReason); \
    }                                                      \
  } while (0)
