/*
 * Turns calls from native tests into shell commands that run vdhost.exe under Wine and hands back
 * exit code and output. The first call to Plugin() resolves the paths, records why nothing can run
 * if a piece is missing, and changes this process's environment, which later child processes
 * inherit. RunVdhost builds a quoted command line and passes it to RunCommand, which captures
 * output in a file in the work folder.
 */
#include "WineHost.h"

#include "TestSupport.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace winetest {

namespace {

// A variable set to an empty string counts as unset, so the built-in path is used.
std::string FromEnvironment(const char* name, const char* built) {
  const char* v = std::getenv(name);
  return v && *v ? v : built;
}

bool IsFile(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A single quote can't be escaped inside single quotes, so each one closes the string, adds \' and
// reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

WineSetup MakeSetup() {
  WineSetup s;
  s.binDir = FromEnvironment("VD_WIN32_DIR", VD_WIN32_DIR);
  s.prefix = FromEnvironment("VD_WINEPREFIX", VD_WINEPREFIX);
  s.wine = FromEnvironment("VD_WINE", VD_WINE);
  s.objdump = FromEnvironment("VD_OBJDUMP", VD_OBJDUMP);
  s.workDir = vdtest::ScratchDir();
  // The checks stop at the first missing piece, so skipReason names only that one.
  if (!IsFile(s.binDir + "/Vellumdrifter.dll") || !IsFile(s.binDir + "/vdhost.exe")) {
    s.skipReason = "no plug-in build in " + s.binDir + " (build the win32 preset, or set VD_WIN32_DIR)";
  } else if (s.wine.empty() || access(s.wine.c_str(), X_OK) != 0) {
    s.skipReason = "wine is not installed";
  } else if (!IsFile(s.prefix + "/system.reg")) {
    s.skipReason = "no Wine prefix at " + s.prefix + " (the WinePrefix test makes it)";
  }
  // Rendering needs no display: keep Wine away from any X server.
  setenv("WINEPREFIX", s.prefix.c_str(), 1);
  setenv("WINEDEBUG", "-all", 1);
  // The empty value after = disables both DLLs, so Wine doesn't offer to install Mono or Gecko.
  setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
  unsetenv("DISPLAY");
  return s;
}

}  // namespace

const WineSetup& Plugin() {
  static const WineSetup setup = MakeSetup();
  return setup;
}

int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  // Output goes through a file, not a pipe: the Wine server that a run starts would hold a
  // pipe open until it exits, seconds after the program itself.
  static int runs = 0;
  // The process id separates test programs running at once, the counter successive runs within
  // one.
  std::string capture = Plugin().workDir + "/command-output-" + std::to_string(getpid()) + "-" +
                        std::to_string(runs++) + ".txt";
  int status = std::system((command + " >" + Quote(capture) + " 2>&1 </dev/null").c_str());
  std::vector<uint8_t> bytes;
  if (ReadBytes(capture, bytes)) output.assign(bytes.begin(), bytes.end());
  std::remove(capture.c_str());
  // system() returns a wait status, not an exit code: 768 decodes to 3. A shell that couldn't
  // start or died from a signal gives -1.
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunVdhost(const std::vector<std::string>& args, std::string& output) {
  const WineSetup& s = Plugin();
  std::string command = "cd " + Quote(s.workDir) + " && " + Quote(s.wine) + " " + Quote(s.binDir + "/vdhost.exe");
  for (const std::string& a : args) {
    command += ' ';
    command += Quote(a);
  }
  return RunCommand(command, output);
}

bool OnCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

std::string WindowsDirectory() { return Plugin().prefix + "/drive_c/windows"; }

// If the file can't be opened, out keeps its old contents; an empty file succeeds and empties it.
bool ReadBytes(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteBytes(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), std::streamsize(size));
  return bool(out);
}

}  // namespace winetest
