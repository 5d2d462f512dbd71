/*
 * Gives output files temporary names, renames them into place, recognises the tool's own frame
 * files and keeps the interrupt flag. A writer takes a name from TemporaryNameFor, fills and
 * closes that file, then calls CommitFile. FrameName is the one parser of frame names, shared by
 * IsFrameFileIn and FramesOutside.
 */
#include "OutputFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace vdtool {

namespace {
std::atomic<int> g_interrupted{0};

void OnInterrupt(int) { g_interrupted.store(1); }
}  // namespace

// In process 42, "out/a.png" gives "out/.a.png.partial-42". Staying in the same folder keeps the
// later rename within one file system.
std::string TemporaryNameFor(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return dir + "." + name + ".partial-" + std::to_string(getpid());
}

bool CommitFile(const std::string& temporary, const std::string& path, std::string& why) {
  if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  // The reason is taken before std::remove, which may change errno.
  why = std::strerror(errno);
  std::remove(temporary.c_str());
  return false;
}

// Tries each prefix that ends before a slash, then the whole path: "a/b" makes "a", then "a/b".
// Starting at 1 keeps a leading slash from yielding an empty name. A prefix that exists passes
// here even if it is a file, so the stat afterwards settles whether the result is a folder.
bool MakeFolders(const std::string& dir, std::string& why) {
  for (size_t at = 1; at <= dir.size(); ++at) {
    if (at < dir.size() && dir[at] != '/') continue;
    std::string part = dir.substr(0, at);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      why = std::strerror(errno);
      return false;
    }
  }
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = "it is not a folder";
    return false;
  }
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  // A path that does not exist yet matches nothing, so a new output file passes.
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool HasExtension(const std::string& path, const char* extension) {
  size_t n = std::strlen(extension);
  return path.size() > n && strcasecmp(path.c_str() + path.size() - n, extension) == 0;
}

namespace {

// The number of a name the tool gives its frames, and where its extension starts; false for
// any other name.
bool FrameName(const char* name, long& number, const char*& extension) {
  if (std::strncmp(name, "frame_", 6) != 0) return false;
  const char* p = name + 6;
  number = 0;
  int digits = 0;
  while (*p >= '0' && *p <= '9' && digits < 9) number = number * 10 + (*p++ - '0'), ++digits;
  // At most nine digits are read, which fits a 32-bit long. A tenth digit stays at p and fails the
  // extension test; "frame_00012.png" gives 12.
  extension = p;
  return digits >= 5 && (std::strcmp(p, ".png") == 0 || std::strcmp(p, ".tga") == 0);
}

}  // namespace

bool IsFrameFileIn(const std::string& dir, const std::string& path, long& number, std::string& extension) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const char* at = nullptr;
  if (!FrameName(path.c_str() + (slash == std::string::npos ? 0 : slash + 1), number, at)) return false;
  extension = at;
  return SameFile(folder, dir);
}

std::vector<std::string> FramesOutside(const std::string& dir, int first, int last) {
  std::vector<std::string> found;
  DIR* d = opendir(dir.c_str());
  // A folder that cannot be opened gives an empty list, the same as one with no such frames.
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    long number = 0;
    const char* extension = nullptr;
    if (!FrameName(e->d_name, number, extension)) continue;
    if (number < first || number > last) found.push_back(dir + "/" + e->d_name);
  }
  closedir(d);
  return found;
}

void CatchInterrupts() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnInterrupt;
  // The handler is dropped after its first signal, so the next one of that kind gets the default
  // action and ends the process.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool Interrupted() { return g_interrupted.load() != 0; }

}  // namespace vdtool
