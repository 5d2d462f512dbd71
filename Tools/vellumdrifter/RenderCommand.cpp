// vellumdrifter render: the show's frames through the very request the host makes of the
// plug-in, to PNG or Targa files or to raw BGRA on standard output.
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "Commands.h"
#include "ContactSheet.h"
#include "FrameJobs.h"
#include "FrameWriter.h"
#include "RawWriter.h"
#include "Common/CDib/PictureStream.h"
#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Runtime.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/Utilities/Numbers.h"
#include "Options.h"
#include "OutputFiles.h"
#include "Vellumdrifter/Doc/AspectModes.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Edit/HostRequest.h"
#include "Vellumdrifter/Edit/ShowFrames.h"
#include "Vellumdrifter/TimeLine/Timecode.h"

namespace vdtool {

namespace {

constexpr int kDefaultWidth = 1280;
// How far, as a share of the camera's shape, a frame's shape may be off before the tool says
// the picture is stretched: frame sizes rounded to whole pixels stay well inside it.
constexpr double kShapeTolerance = 0.015;
// A host rate of 48 or more tells the plug-in that the host renders fields. The tool renders
// whole frames unless --fields asks otherwise, so such a rate goes to the plug-in as the
// highest frame rate (only the frame count decides where each frame falls in the move).
constexpr int kHighestFrameRate = 47;

// Video frame sizes whose pixels are not square: a 4:3 or 16:9 camera fills them as the video
// is meant to be shown (D1 and DV at 720 or 704 wide, and 16:9 HDV at 1440 x 1080).
bool NonSquareVideoFrame(int width, int height, int32_t aspectMode) {
  bool sd = (width == 720 || width == 704) && (height == 480 || height == 486 || height == 576);
  bool wide = aspectMode == vd::kAspect16x9 || aspectMode == vd::kAspectLetterbox;
  return (sd && (wide || aspectMode == vd::kAspect4x3)) || (wide && width == 1440 && height == 1080);
}

int TerminalColumns() {
  winsize ws{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

// One line that always fits the terminal: the bar takes what the figures leave.
void Progress(int done, int count, double seconds) {
  char figures[64];
  std::snprintf(figures, sizeof figures, " %d/%d frames  %.1f fps", done, count, seconds > 0 ? done / seconds : 0.0);
  int columns = TerminalColumns();
  int bar = std::clamp(columns - 3 - int(std::strlen(figures)), 0, 60);
  int filled = count ? int(int64_t(done) * bar / count) : bar;
  std::string line;
  if (bar > 0) line += "[" + std::string(size_t(filled), '#') + std::string(size_t(bar - filled), ' ') + "]";
  line += figures;
  // Narrower than the figures themselves: cut them, since a wrapped line is never overwritten.
  if (int(line.size()) > columns - 1) line.resize(size_t(std::max(columns - 1, 0)));
  line.insert(0, "\r");
  std::fputs(line.c_str(), stderr);
  if (done == count) std::fputc('\n', stderr);
  std::fflush(stderr);
}

std::string AspectName(int32_t mode) {
  if (mode == vd::kAspect4x3) return "4:3";
  if (mode == vd::kAspect16x9) return "16:9";
  if (mode == vd::kAspectLetterbox) return "letterbox 16:9";
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", double(vd::AspectOf(mode)));
  return text;
}

bool WriteTarga(vd::PixelBuffer& still, const std::string& path, std::string& why) {
  std::string temporary = TemporaryNameFor(path);
  vd::FileSpec file;
  file.SetPath(temporary.c_str());
  vd::headless::MessageLog().clear();
  errno = 0;
  if (!still.SaveFile(file, 1)) {
    why = errno ? std::strerror(errno) : "the still could not be written";
    std::remove(temporary.c_str());
    return false;
  }
  return CommitFile(temporary, path, why);
}

// Nothing the run writes or removes may be the show's picture, where the show names it or in
// the alternative folder: the reason when something would be, else empty.
std::string PictureAmongOutputs(const vd::Show& show, const RenderOptions& o, bool raw, int first, int last) {
  std::vector<std::string> pictures = {show.track.file.path};
  if (show.altImageFolder.HasPath()) {
    char name[vd::FileSpec::kPathSize];
    std::memcpy(name, show.track.file.path, sizeof name);
    name[sizeof name - 1] = 0;
    vd::FileNameOf(name);
    std::string folder = show.altImageFolder.path;
    pictures.push_back(folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name);
  }
  const std::string extension = o.format == "tga" ? ".tga" : ".png";
  for (const std::string& picture : pictures) {
    if (!IsRegularFile(picture)) continue;
    if (!o.sheet.empty() && SameFile(o.sheet, picture)) return "--sheet " + o.sheet + " is the show's picture";
    long number = 0;
    std::string named;
    if (!raw && IsFrameFileIn(o.output, picture, number, named) &&
        (o.clean || (named == extension && number >= first && number <= last)))
      return "the show's picture " + picture + " is a frame file this run would " + (o.clean ? "replace or remove" : "replace");
  }
  return "";
}

}  // namespace

int RunRender(RenderOptions& o) {
  int width = 0, height = 0, first = 0, last = -1;
  int32_t scale = 0;
  if (!o.size.empty() && !ParseSize(o.size, width, height)) return Fail(2, "--size wants WxH, 40 to 8192 by 1 to 8192");
  if (!ParseRate(o.rate, scale)) return Fail(2, "--rate wants frames per second from 1 to 1000, such as 30 or 29.97");
  if (!o.range.empty() && !ParseRange(o.range, first, last)) return Fail(2, "--range wants A-B with 0 <= A <= B, or A");
  int wholeRate = (scale + 50) / 100;
  if (o.fields && wholeRate * 2 < 48) return Fail(2, "--fields needs a rate of 24 or more");
  bool raw = o.output == "-";
  if (!o.sheet.empty()) {
    if (!HasExtension(o.sheet, ".png")) return Fail(2, "--sheet writes a PNG picture: give it a name ending in .png");
    if (SameFile(o.sheet, o.show)) return Fail(2, "--sheet " + o.sheet + " is the show itself");
  }
  if (!o.settings.empty()) vd::SetSystemDirectoryOverride(o.settings);
  vd::SetSettingsSavedAtEnd(o.saveSettings);

  std::string error;
  if (!IsRegularFile(o.show)) {
    return Fail(1, "cannot open " + o.show + (access(o.show.c_str(), F_OK) ? "" : ": not a regular file"));
  }
  vd::ShowFrames source;
  if (!source.Open(o.show, error)) return Fail(1, error);
  float storedDuration = source.StoredDuration();

  vd::Show* show = vd::StartShow();
  if (!show) return Fail(1, "out of memory");
  bool settingsAspect = vd::Settings().GetText("AspectMode", "\x01") != "\x01";
  std::string aspectFrom = "the AspectMode setting";
  if (o.aspect == "4:3") show->SetAspectMode(vd::kAspect4x3);
  else if (o.aspect == "16:9") show->SetAspectMode(vd::kAspect16x9);
  else if (o.aspect == "letterbox") show->SetAspectMode(vd::kAspectLetterbox);
  else if (!settingsAspect && width) show->SetAspectMode(vd::AspectModeForFrame(width, height)), aspectFrom = "the frame size";
  else if (!settingsAspect) aspectFrom = "the default";
  if (!o.aspect.empty()) aspectFrom = "--aspect";
  if (o.draft >= 0) show->draftRender = o.draft != 0;
  if (o.blur >= 0) show->blurFrames = o.blur;
  if (o.videoColors >= 0) show->videoColors = o.videoColors != 0;
  if (o.fieldSwap >= 0) show->fieldSwap = o.fieldSwap != 0;
  if (o.flopTopField >= 0) show->flopTopField = o.flopTopField != 0;
  if (o.threads) vd::multiProcess = o.threads == 2;
  // Frames side by side use the cores; --threads alone asks for the plug-in's own split.
  int jobs = o.jobs ? o.jobs
             : o.threads ? 1
                         : std::clamp(int(std::thread::hardware_concurrency()), 1, kMostJobs);
  if (!o.pictures.empty()) {
    // The alternative folder is joined to the picture's file name as it stands.
    std::string folder = o.pictures.back() == '/' ? o.pictures : o.pictures + "/";
    if (folder.size() >= vd::FileSpec::kPathSize) return Fail(2, "--pictures: the folder name is too long");
    show->altImageFolder.SetPath(folder.c_str());
  }
  // The letter-box mode frames a 16:9 camera inside a 4:3 picture.
  float frameShape = show->aspectMode == vd::kAspectLetterbox ? vd::kLetterboxFrameShape : show->aspect;
  if (!width) {
    width = kDefaultWidth;
    height = std::max(40, int(kDefaultWidth * frameShape + 0.5f));
  } else if (std::fabs(double(height) / width / frameShape - 1.0) > kShapeTolerance &&
             !NonSquareVideoFrame(width, height, show->aspectMode)) {
    Warn("camera aspect " + AspectName(show->aspectMode) + " (from " + aspectFrom + ") on " + std::to_string(width) + "x" +
         std::to_string(height) + " frames: the picture is stretched (--aspect sets the camera's shape)");
  }
  int frames = o.frames ? o.frames : std::max(1, vd::TruncToInt32(storedDuration));
  if (!o.frames && !(storedDuration >= 1)) Warn(o.show + " stores no clip length: one frame is rendered (--frames N sets it)");
  if (last < 0) last = frames - 1;
  last = std::min(last, frames - 1);
  if (first > last) return Fail(2, "--range lies outside the " + std::to_string(frames) + " frames of the clip");

  if (raw && isatty(STDOUT_FILENO)) return Fail(2, "raw frames go to a pipe or file, not a terminal");
  if (!raw && !MakeFolders(o.output, error)) return Fail(1, "cannot make folder " + o.output + ": " + error);

  int32_t rowBytes = width * 4;
  int16_t hostRate = int16_t(o.fields ? wholeRate * 2 : std::min(wholeRate, kHighestFrameRate));
  source.Prepare(width, height, o.fields ? frames * 2 : frames, hostRate);
  const uint8_t* frame = nullptr;

  size_t frameBytes = size_t(rowBytes) * size_t(height);
  int count = last - first + 1;
  // The frames after the first render on worker threads while this one writes them out in
  // order, straight from the workers' buffers; one job too, with one copy of each frame
  // fewer than a request makes. --threads asks for the plug-in's own way: its requests, one
  // after another.
  const bool parallel = count > 1 && (jobs > 1 || !o.threads);
  std::unique_ptr<FrameJobs> frameJobs;
  std::unique_ptr<RawWriter> rawWriter;
  if (raw && !parallel) rawWriter = std::make_unique<RawWriter>(STDOUT_FILENO, frameBytes);
  if (raw && parallel) RaisePipeBuffer(STDOUT_FILENO, frameBytes);
  PipeFrames pipeFrames(STDOUT_FILENO, raw && parallel ? frameBytes : 0);
  std::vector<uint8_t> ownFrame(rawWriter ? 0 : frameBytes);
  vd::PixelBuffer still(width, height, 32);
  FrameWriter pngs(width, height);
  bool progress = isatty(STDERR_FILENO);
  auto start = std::chrono::steady_clock::now();
  ContactSheet sheet(width, height, first, count);

  auto renderPart = [&](int32_t part) { frame = source.Render(part); };
  // The first request reads the show and loads its picture; what the plug-in would say in a
  // message box is said here, and a picture that could not be had ends the run.
  vd::headless::MessageLog().clear();
  renderPart(o.fields ? 2 * first : first);
  if (show->lastLoadResult == vd::kLoadFailed) {
    const auto& said = vd::headless::MessageLog();
    std::string why = said.empty() ? "the picture could not be loaded" : said.back();
    std::string picture = show->track.file.path;
    if (std::string missing = MissingJpegLibrary(picture, show->jpegAvailable); !missing.empty()) why = missing;
    Fail(1, picture + ": " + why);
    ExplainPictureFailure(why);
    return 1;
  }
  for (const std::string& message : vd::headless::MessageLog()) std::fprintf(stderr, "vellumdrifter: %s\n", message.c_str());
  if (show->lastLoadCutShort) WarnPictureCutShort(show->track.file.path);
  if (show->lastLoadResult == vd::kLoadedPlaceholder)
    Warn(std::string(show->track.file.path) + ": the picture could not be loaded; the placeholder is rendered in its place "
         "(ShowPicError=0)");
  if (std::string clash = PictureAmongOutputs(*show, o, raw, first, last); !clash.empty()) return Fail(2, clash);

  CatchInterrupts();
  std::string failure;
  int done = 0, unrendered = -1;
  for (int i = first; i <= last && !Interrupted() && failure.empty(); ++i) {
    const uint8_t* topDown = nullptr;   // the frame top row first, where it is laid out so
    const uint8_t* bottomUp = nullptr;  // a worker's frame as rendered, bottom row first
    if (parallel && i > first) {
      if (!frameJobs) frameJobs = std::make_unique<FrameJobs>(source, jobs, first + 1, last, o.fields);
      bottomUp = frameJobs->Take(i);
      if (!bottomUp) {
        unrendered = i;
        break;
      }
      // Raw frames go out straight from the worker's buffer; files and the sheet take the
      // frame top-down.
      if (!raw || (!o.sheet.empty() && sheet.Wants(i)) || pipeFrames.Usable()) {
        uint8_t* into = raw && pipeFrames.Frame() ? pipeFrames.Frame() : ownFrame.data();
        PutTopDown(bottomUp, width, height, -1, into);
        topDown = into;
      }
    } else {
      // The frame goes top-down straight into the buffer it is written from: to the raw
      // writer's, or to one of our own.
      uint8_t* into = rawWriter ? rawWriter->Frame() : ownFrame.data();
      // The request that read the show rendered the first frame (or field) already.
      bool primed = i == first;
      if (!o.fields) {
        if (!primed) renderPart(i);
        PutTopDown(frame, width, height, -1, into);
      } else {
        // The first field takes the even rows (bottom-up), the second the odd rows above them.
        for (int f = 0; f < 2; ++f) {
          if (!(primed && f == 0)) renderPart(2 * i + f);
          PutTopDown(frame, width, height, f, into);
        }
      }
      topDown = into;
    }
    char name[64];
    std::snprintf(name, sizeof name, "/frame_%05d.%s", i, o.format == "tga" ? "tga" : "png");
    if (!o.sheet.empty() && sheet.Wants(i)) {
      char code[vd::kTimecodeSize];
      vd::timeScale = scale;
      vd::FormatTimecode(code, i, false);
      sheet.Add(i, topDown, "#" + std::to_string(i) + "  " + code);
    }
    if (raw && !rawWriter) {
      int error = topDown == pipeFrames.Frame() && topDown ? pipeFrames.Hand()
                  : topDown                                 ? WriteWhole(STDOUT_FILENO, topDown, frameBytes)
                                                            : WriteRowsTopDown(STDOUT_FILENO, bottomUp, size_t(rowBytes), height);
      if (error) {
        failure = std::string("standard output: ") + std::strerror(error);
        break;
      }
    } else if (raw) {
      if (!rawWriter->Submit()) break;
    } else if (o.format == "tga") {
      // The still writer of the plug-in: rows bottom-up as the frame buffer holds them.
      for (int r = 0; r < height; ++r) still.PutRow(r, topDown + size_t(height - 1 - r) * size_t(rowBytes));
      std::string why;
      if (!WriteTarga(still, o.output + name, why)) failure = o.output + name + ": " + why;
    } else {
      pngs.Submit(o.output + name, std::vector<uint8_t>(topDown, topDown + frameBytes));
      if (pngs.Failed()) break;
    }
    if (frameJobs) frameJobs->Release();
    ++done;
    if (progress) {
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      Progress(done, count, s);
    }
  }
  frameJobs.reset();
  if (rawWriter) {
    std::string why = rawWriter->Finish();
    if (failure.empty() && !why.empty()) failure = "standard output: " + why;
  }
  std::string unwritten = pngs.Finish(Interrupted());
  if (failure.empty() && !unwritten.empty()) failure = unwritten;
  if (!failure.empty()) return Fail(1, "cannot write " + failure);
  if (unrendered >= 0) return Fail(1, "frame " + std::to_string(unrendered) + " could not be rendered");
  if (Interrupted()) {
    if (progress) std::fputc('\n', stderr);
    return Fail(130, "interrupted after " + std::to_string(done) + " frames; every file written is complete");
  }
  if (!o.sheet.empty()) {
    std::string why;
    if (!WritePng(o.sheet, sheet.Width(), sheet.Height(), sheet.Pixels().data(), false, why))
      return Fail(1, "cannot write " + o.sheet + ": " + why);
  }
  if (!raw) {
    std::vector<std::string> stale = FramesOutside(o.output, first, last);
    if (o.clean) {
      for (const std::string& file : stale) std::remove(file.c_str());
    } else if (!stale.empty()) {
      Warn(std::to_string(stale.size()) + " older frame files outside frames " + std::to_string(first) + "-" +
           std::to_string(last) + " remain in " + o.output + " (--clean removes them)");
    }
  }
  vd::LibraryDetach();
  if (!vd::SettingsSavedAtEnd()) return Fail(1, "cannot write the settings file " + vd::Settings().FilePath());
  return 0;
}

}  // namespace vdtool
