// vellumdrifter edit: the plug-in's editor on a show file, run under Wine as the Windows
// program vellumdrifter-edit.exe, in a Wine prefix of the tool's own.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <string>
#include <vector>

#include "Commands.h"
#include "Tools/vellumdrifter-edit/EditArguments.h"

namespace vdtool {

namespace {

constexpr char kEditorProgram[] = "vellumdrifter-edit.exe";
constexpr char kInstallWine[] =
    "Wine is not installed: the editor is a Windows program. On Debian: sudo dpkg --add-architecture i386 && "
    "sudo apt-get update && sudo apt-get install wine wine32";

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string Folder(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A whole path that Wine opens as it is (on the drive that maps the Unix root).
std::string Absolute(const std::string& path) {
  if (char* real = realpath(path.c_str(), nullptr)) {
    std::string r = real;
    std::free(real);
    return r;
  }
  // A new show: its folder exists, the file does not yet.
  std::string folder = Absolute(Folder(path));
  size_t slash = path.find_last_of('/');
  return folder + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string all = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string dir = all.substr(start, end - start);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
    if (IsFile(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

std::string ToolFolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  return Folder(buf);
}

// Beside the tool, where `cmake --install` puts the Windows programs, or in the build tree.
std::string FindEditorProgram() {
  const std::string here = ToolFolder();
  for (const std::string& dir : {here, here + "/../lib/vellumdrifter/win32", here + "/../../../win32/bin"}) {
    std::string candidate = dir + "/" + kEditorProgram;
    if (IsFile(candidate) && IsFile(dir + "/Vellumdrifter.dll")) return Absolute(candidate);
  }
  return "";
}

std::string PrefixFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string base = cache && *cache ? cache : std::string(home && *home ? home : ".") + "/.cache";
  return base + "/vellumdrifter/wineprefix";
}

// Runs a program with the prefix's environment; its exit code, or -1 when it could not run.
int Run(const std::vector<std::string>& words, const std::string& prefix, bool display, bool quiet = false) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    setenv("WINEPREFIX", prefix.c_str(), 1);
    if (!std::getenv("WINEDEBUG")) setenv("WINEDEBUG", "-all", 1);
    if (!display) {
      // Making the prefix needs neither a window nor the web and .NET installers.
      unsetenv("DISPLAY");
      setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    }
    if (quiet) {
      if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
    }
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PrefixHasNoFrames(const std::string& prefix) {
  std::ifstream in(prefix + "/user.reg");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("\"Decorated\"=\"N\"", 0) == 0) return true;
  return false;
}

// The editor's own prefix, made on first use. The window manager draws no frames for Wine's
// windows there: with frames, Wine shows the editor's panes black under some managers.
bool EnsurePrefix(const std::string& wine, const std::string& prefix, std::string& error) {
  if (!IsFile(prefix + "/system.reg")) {
    std::error_code ec;
    std::filesystem::create_directories(prefix, ec);
    if (ec) {
      error = "cannot make the Wine prefix " + prefix;
      return false;
    }
    std::fprintf(stderr, "vellumdrifter edit: making a Wine prefix in %s (once)\n", prefix.c_str());
    std::string boot = Folder(wine) + "/wineboot";
    std::string server = Folder(wine) + "/wineserver";
    if (Run({IsFile(boot) ? boot : "wineboot", "-i"}, prefix, false) != 0 ||
        Run({IsFile(server) ? server : "wineserver", "-w"}, prefix, false) != 0 || !IsFile(prefix + "/system.reg")) {
      error = "cannot make the Wine prefix " + prefix;
      return false;
    }
  }
  // Wine draws the caption buttons with its Marlett font, which it finds only in the prefix.
  const std::string marlett = "/usr/share/wine/fonts/marlett.ttf";
  const std::string fonts = prefix + "/drive_c/windows/Fonts";
  if (IsFile(marlett) && IsFolder(fonts) && !IsFile(fonts + "/marlett.ttf")) {
    std::error_code ec;
    std::filesystem::copy_file(marlett, fonts + "/marlett.ttf", ec);
  }
  if (!PrefixHasNoFrames(prefix)) {
    Run({wine, "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Decorated", "/d", "N", "/f"}, prefix, false, true);
    std::string server = Folder(wine) + "/wineserver";
    Run({IsFile(server) ? server : "wineserver", "-w"}, prefix, false);
  }
  return true;
}

}  // namespace

int RunEdit(const Words& words) {
  vdedit::EditArguments args;
  std::string error;
  if (!vdedit::ParseEditArguments(words, args, error)) return Fail(2, "edit: " + error + " (try --help)");
  if (args.help) {
    std::fputs(vdedit::EditUsage("vellumdrifter edit").c_str(), stdout);
    return 0;
  }

  // Refused here as the Windows program would refuse them, before Wine is started.
  if (!args.show.empty()) {
    if (IsFile(args.show)) {
      std::ifstream in(args.show, std::ios::binary);
      std::vector<uint8_t> bytes(65536);
      in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
      if (in.bad()) return Fail(1, "edit: cannot read " + args.show);
      bytes.resize(size_t(in.gcount()));
      int32_t duration = 0;
      std::string why = vdedit::CheckShowBytes(bytes, duration);
      if (!why.empty()) return Fail(1, "edit: " + args.show + " " + why);
    } else if (Exists(args.show)) {
      return Fail(1, "edit: " + args.show + " is not a file");
    } else if (!IsFolder(Folder(args.show))) {
      return Fail(1, "edit: no folder " + Folder(args.show) + " for the new show " + args.show);
    }
    args.show = Absolute(args.show);
  }
  if (!args.picture.empty()) {
    if (!IsFile(args.picture)) return Fail(1, "edit: no picture file " + args.picture);
    args.picture = Absolute(args.picture);
  }

  std::string wine = FindOnPath("wine");
  if (wine.empty()) return Fail(1, std::string("edit: ") + kInstallWine);
  std::string program = FindEditorProgram();
  if (program.empty()) {
    return Fail(1, std::string("edit: no ") + kEditorProgram +
                       " beside the tool, in ../lib/vellumdrifter/win32 or in the build tree (cmake --preset win32 && "
                       "cmake --build --preset win32)");
  }
  const std::string prefix = PrefixFolder();
  if (!EnsurePrefix(wine, prefix, error)) return Fail(1, "edit: " + error);

  std::vector<std::string> run = {wine, program};
  if (!args.show.empty()) run.push_back(args.show);
  if (!args.picture.empty()) run.insert(run.end(), {"--picture", args.picture});
  if (args.width > 0) run.insert(run.end(), {"--size", std::to_string(args.width) + "x" + std::to_string(args.height)});
  run.insert(run.end(), {"--rate", std::to_string(args.rate)});
  if (args.frames > 0) run.insert(run.end(), {"--frames", std::to_string(args.frames)});
  int rc = Run(run, prefix, true);
  if (rc < 0) return Fail(1, "edit: cannot run " + wine);
  return rc;
}

}  // namespace vdtool
