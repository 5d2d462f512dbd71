// The commands of the vellumdrifter tool. Each returns the process exit code: 0 done,
// 1 the work failed (a file could not be read or written, nothing usable rendered), 2 bad
// arguments.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vdtool {

using Words = std::vector<std::string>;

// The most frames "render --jobs" renders at once.
constexpr int kMostJobs = 16;

// What "render" is told. Switches left at -1 follow the settings file.
struct RenderOptions {
  std::string show;
  std::string output = "frames";
  std::string size;
  std::string rate = "30";
  int frames = 0;
  std::string range;
  bool fields = false;
  std::string aspect;
  int draft = -1, blur = -1, videoColors = -1, fieldSwap = -1, flopTopField = -1, preBlur = -1;
  int threads = 0;
  int jobs = 0;  // 0: the number of cores, at most kMostJobs (1 when --threads is given)
  std::string settings;
  std::string pictures;
  std::string sheet;
  std::string format = "png";
  bool clean = false;
  bool saveSettings = false;
};

CLI::App* AddRenderCommand(CLI::App& app, RenderOptions& options);
int RunRender(RenderOptions& options);
int RunInfo(const std::string& show, const std::string& settings);
int RunNew(const Words& words);
// The editor on a show file, under Wine (the words after "edit").
int RunEdit(const Words& words);

// One-line error on stderr, prefixed with the tool's name.
int Fail(int code, const std::string& message);
// A warning line on stderr.
void Warn(const std::string& message);
// After the loader's message for a picture it could not read: a second line naming the
// formats the tool reads (nothing for other messages).
void ExplainPictureFailure(const std::string& message);
// Why a picture that is a JPEG could not be read when the JPEG library was not found (empty
// when the library is there or the file is no JPEG): the loader's own message would blame the file.
std::string MissingJpegLibrary(const std::string& picture, bool jpegAvailable);
// The warning for a picture whose file ended before the picture did.
void WarnPictureCutShort(const std::string& picture);

// Writes a top-down BGRA image as an 8-bit RGB(A) PNG. False with the system's reason when
// the file cannot be written; a file left half-written is removed.
bool WritePng(const std::string& path, int width, int height, const unsigned char* bgraTopDown, bool alpha,
              std::string& why);

}  // namespace vdtool
