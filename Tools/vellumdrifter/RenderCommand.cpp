// vellumdrifter render: the show's frames through the very request the host makes of the
// plug-in, to PNG files or to raw BGRA on standard output.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Commands.h"
#include "FrameWriter.h"
#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/Utilities/Numbers.h"
#include "Options.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Edit/HostRequest.h"
#include "Vellumdrifter/Edit/MemoryHost.h"

namespace vdtool {

namespace {

const char kRenderHelp[] =
    "usage: vellumdrifter render SHOW.vdx [options]\n"
    "  -o, --output DIR|-   folder for frame_00000.png ... (default: frames), or - for raw\n"
    "                       top-down BGRA frames on standard output\n"
    "  --size WxH           frame size in pixels (default: 1280 wide, height from the aspect)\n"
    "  --rate N             frames per second, a whole number (default 30)\n"
    "  --frames N           clip length in frames (default: the show's stored duration)\n"
    "  --range A-B          render only frames A to B (inclusive)\n"
    "  --fields             interlaced: two fields per frame, woven (the host renders at 2N)\n"
    "  --aspect 4:3|16:9|letterbox   output aspect (default: the AspectMode setting)\n"
    "  --draft              nearest-pixel sampling      --blur   motion blur\n"
    "  --threads 1|2        rendering threads (default: the MultiProcess setting)\n"
    "  --settings DIR       folder of Vellumdrifter.ini (default: ~/.config/Vellumdrifter)\n"
    "  --pictures DIR       folder to look in for a picture not found where the show says\n"
    "  --sheet FILE.png     also write a contact sheet of 12 frames\n"
    "  --format png|tga     frame files as PNG (default) or as 32-bit Targa stills\n";

struct RenderOptions {
  std::string show;
  std::string output = "frames";
  int width = 0, height = 0;
  int rate = 30;
  int frames = 0;
  int first = 0, last = -1;
  bool fields = false;
  int aspect = 0;
  bool draft = false, blur = false;
  int threads = 0;
  std::string settings;
  std::string pictures;
  std::string sheet;
  bool targa = false;
};

bool ParseRender(const Words& w, RenderOptions& o, std::string& error) {
  for (size_t i = 0; i < w.size(); ++i) {
    const std::string& a = w[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= w.size()) { error = a + " needs a value"; return false; }
      out = w[++i];
      return true;
    };
    std::string v;
    if (a == "-o" || a == "--output") { if (!value(o.output)) return false; }
    else if (a == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height)) { error = "--size wants WxH, each 40 to 8192"; return false; }
    } else if (a == "--rate") {
      if (!value(v) || !ParseInt(v, 1, 1000, o.rate)) { error = "--rate wants a whole number 1 to 1000"; return false; }
    } else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, 1, 10000000, o.frames)) { error = "--frames wants a number of frames"; return false; }
    } else if (a == "--range") {
      if (!value(v) || !ParseRange(v, o.first, o.last)) { error = "--range wants A-B with 0 <= A <= B"; return false; }
    } else if (a == "--fields") o.fields = true;
    else if (a == "--aspect") {
      if (!value(v) || !ParseAspect(v, o.aspect)) { error = "--aspect wants 4:3, 16:9 or letterbox"; return false; }
    } else if (a == "--draft") o.draft = true;
    else if (a == "--blur") o.blur = true;
    else if (a == "--threads") {
      if (!value(v) || !ParseInt(v, 1, 2, o.threads)) { error = "--threads wants 1 or 2"; return false; }
    } else if (a == "--settings") { if (!value(o.settings)) return false; }
    else if (a == "--pictures") { if (!value(o.pictures)) return false; }
    else if (a == "--sheet") { if (!value(o.sheet)) return false; }
    else if (a == "--format") {
      if (!value(v) || (v != "png" && v != "tga")) { error = "--format wants png or tga"; return false; }
      o.targa = v == "tga";
    }
    else if (!a.empty() && a[0] == '-' && a != "-") { error = "unknown option " + a; return false; }
    else if (o.show.empty()) o.show = a;
    else { error = "unexpected argument " + a; return false; }
  }
  if (o.show.empty()) { error = "no show file given (try --help)"; return false; }
  if (o.fields && o.rate * 2 < 48) { error = "--fields needs a rate of 24 or more"; return false; }
  return true;
}

// A show file's record in a 4096-byte parameter block, as the host keeps it with a clip.
bool ShowBlock(const std::string& path, std::vector<uint8_t>& block, float& storedDuration, std::string& error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) { error = "cannot open " + path; return false; }
  std::vector<uint8_t> bytes(vd::show_record::kShowFileReadLimit);
  size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  bytes.resize(n);
  vd::ShowRecordContents contents;
  if (!vd::ParseShowRecord(bytes.data(), bytes.size(), contents)) { error = path + " holds no show"; return false; }
  storedDuration = contents.keys.empty() ? 0.0f : contents.keys[0].duration;
  block.assign(vd::host_record::kParameterBlockSize, 0);
  std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), block.size()), block.begin());
  if (n > block.size() && int64_t(vd::LoadLE32(bytes.data() + 4)) - 4 > int64_t(block.size())) {
    // Too big for a clip's block: store it as the plug-in would, without the sound reference.
    vd::Show temp;
    vd::FileSpec spec;
    spec.SetPath(path.c_str());
    temp.showPicError = false;
    if (!vd::LoadShowFile(temp, spec, false)) { error = path + " holds no show"; return false; }
    temp.duration = vd::TruncToInt32(storedDuration);
    if (!vd::WriteShowRecord(temp, block.data(), block.size())) { error = path + " is too large"; return false; }
  }
  return true;
}

// Row r of a frame as the host received it (bottom-up) goes to line height-1-r.
void FlipInto(const uint8_t* bottomUp, int width, int height, uint8_t* topDown) {
  size_t bytes = size_t(width) * 4;
  for (int r = 0; r < height; ++r) std::memcpy(topDown + size_t(height - 1 - r) * bytes, bottomUp + size_t(r) * bytes, bytes);
}

void Progress(int done, int count, double seconds) {
  const int bar = 30;
  int filled = count ? done * bar / count : bar;
  std::fprintf(stderr, "\r[%.*s%*s] %d/%d frames  %.1f fps ", filled, "##############################", bar - filled, "",
               done, count, seconds > 0 ? done / seconds : 0.0);
  if (done == count) std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

int RunRender(const Words& words) {
  if (std::find(words.begin(), words.end(), "--help") != words.end()) {
    std::fputs(kRenderHelp, stdout);
    return 0;
  }
  RenderOptions o;
  std::string error;
  if (!ParseRender(words, o, error)) return Fail(2, error);
  if (!o.settings.empty()) vd::SetSystemDirectoryOverride(o.settings);

  std::vector<uint8_t> record;
  float storedDuration = 0;
  if (!ShowBlock(o.show, record, storedDuration, error)) return Fail(1, error);

  vd::Show* show = vd::StartShow();
  if (!show) return Fail(1, "out of memory");
  if (o.aspect) show->SetAspectMode(o.aspect);
  if (o.draft) show->draftRender = true;
  if (o.blur) show->blurFrames = 1;
  if (o.threads) vd::multiProcess = o.threads == 2;
  if (!o.pictures.empty()) {
    // The alternative folder is joined to the picture's file name as it stands.
    std::string folder = o.pictures.back() == '/' ? o.pictures : o.pictures + "/";
    if (folder.size() >= vd::FileSpec::kPathSize) return Fail(2, "--pictures: the folder name is too long");
    show->altImageFolder.SetPath(folder.c_str());
  }
  float aspect = show->aspectMode == 5626 ? 0.75f : show->aspect;
  if (!o.width) {
    o.width = 1280;
    o.height = std::max(40, int(1280 * aspect + 0.5f));
  }
  int frames = o.frames ? o.frames : std::max(1, vd::TruncToInt32(storedDuration));
  int last = o.last < 0 ? frames - 1 : std::min(o.last, frames - 1);
  if (o.first > last) return Fail(2, "--range lies outside the " + std::to_string(frames) + " frames of the clip");

  bool raw = o.output == "-";
  if (!raw) {
    mkdir(o.output.c_str(), 0755);
    struct stat st;
    if (stat(o.output.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Fail(1, "cannot make folder " + o.output);
  }
  if (raw && isatty(STDOUT_FILENO)) return Fail(2, "raw frames go to a pipe or file, not a terminal");

  vd::MemoryHost host;
  uint32_t parameters = host.HandleWith(record, vd::host_record::kParameterBlockSize);
  int32_t rowBytes = o.width * 4;
  int16_t hostRate = int16_t(o.fields ? o.rate * 2 : o.rate);
  int32_t total = o.fields ? frames * 2 : frames;
  auto request = host.MakeRequest(parameters, o.width, o.height, rowBytes, 0, total, hostRate);
  uint8_t* recordBytes = host.Block(request.record, vd::host_record::kRecordBytes);
  const uint8_t* frame = host.Address(request.frameBlock, request.frameBytes);

  std::vector<uint8_t> woven(size_t(rowBytes) * size_t(o.height));
  std::vector<uint8_t> topDown(woven.size());
  vd::PixelBuffer still(o.width, o.height, 32);
  FrameWriter pngs(o.width, o.height);
  int count = last - o.first + 1;
  bool progress = isatty(STDERR_FILENO);
  auto start = std::chrono::steady_clock::now();

  std::vector<int> sheetFrames;
  for (int k = 0; k < 12 && !o.sheet.empty(); ++k) sheetFrames.push_back(o.first + int(int64_t(k) * (count - 1) / 11));
  const int thumbW = 320, thumbH = std::max(1, 320 * o.height / o.width), columns = 4, sheetRows = 3;
  std::vector<uint8_t> sheet(o.sheet.empty() ? 0 : size_t(thumbW * columns) * size_t(thumbH * sheetRows) * 4, 40);

  auto renderPart = [&](int32_t part) {
    vd::StoreLE32(recordBytes + vd::host_record::kPart, uint32_t(part));
    vd::HandleEffectRequest(host, 0, request.record);
  };
  // The first request reads the show and loads its picture; what the plug-in would say in a
  // message box is said here, and a picture that could not be had ends the run.
  vd::headless::MessageLog().clear();
  renderPart(o.fields ? 2 * o.first : o.first);
  if (show->lastLoadResult == 0) {
    const auto& said = vd::headless::MessageLog();
    std::string why = said.empty() ? "the picture could not be loaded" : said.back();
    return Fail(1, std::string(show->track.file.path) + ": " + why);
  }
  for (const std::string& message : vd::headless::MessageLog()) std::fprintf(stderr, "vellumdrifter: %s\n", message.c_str());
  for (int i = o.first; i <= last; ++i) {
    if (!o.fields) {
      renderPart(i);
      std::memcpy(woven.data(), frame, woven.size());
    } else {
      // The first field takes the even rows (bottom-up), the second the odd rows above them.
      for (int f = 0; f < 2; ++f) {
        renderPart(2 * i + f);
        for (int r = f; r < o.height; r += 2)
          std::memcpy(woven.data() + size_t(r) * size_t(rowBytes), frame + size_t(r) * size_t(rowBytes), size_t(rowBytes));
      }
    }
    FlipInto(woven.data(), o.width, o.height, topDown.data());
    if (raw) {
      if (std::fwrite(topDown.data(), 1, topDown.size(), stdout) != topDown.size()) return Fail(1, "cannot write frames");
    } else if (o.targa) {
      // The still writer of the plug-in: rows bottom-up as the frame buffer holds them.
      char name[64];
      std::snprintf(name, sizeof name, "/frame_%05d.tga", i);
      for (int r = 0; r < o.height; ++r) still.PutRow(r, woven.data() + size_t(r) * size_t(rowBytes));
      vd::FileSpec spec;
      spec.SetPath((o.output + name).c_str());
      if (!still.SaveFile(spec, 1)) return Fail(1, "cannot write " + o.output + name);
    } else {
      char name[64];
      std::snprintf(name, sizeof name, "/frame_%05d.png", i);
      pngs.Submit(o.output + name, topDown);
    }
    for (size_t k = 0; k < sheetFrames.size(); ++k) {
      if (sheetFrames[k] != i) continue;
      int cx = int(k % columns) * thumbW, cy = int(k / columns) * thumbH;
      for (int y = 0; y < thumbH; ++y)
        for (int x = 0; x < thumbW; ++x) {
          // Box average of the frame pixels under the thumbnail pixel.
          int x0 = x * o.width / thumbW, x1 = std::max(x0 + 1, (x + 1) * o.width / thumbW);
          int y0 = y * o.height / thumbH, y1 = std::max(y0 + 1, (y + 1) * o.height / thumbH);
          unsigned sum[3] = {0, 0, 0}, n = 0;
          for (int yy = y0; yy < y1; ++yy)
            for (int xx = x0; xx < x1; ++xx, ++n)
              for (int c = 0; c < 3; ++c) sum[c] += topDown[(size_t(yy) * o.width + xx) * 4 + c];
          uint8_t* d = &sheet[(size_t(cy + y) * thumbW * columns + cx + x) * 4];
          for (int c = 0; c < 3; ++c) d[c] = uint8_t(sum[c] / n);
          d[3] = 255;
        }
    }
    if (progress) {
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      Progress(i - o.first + 1, count, s);
    }
  }
  if (raw) std::fflush(stdout);
  std::string unwritten = pngs.Finish();
  if (!unwritten.empty()) return Fail(1, "cannot write " + unwritten);
  if (!o.sheet.empty() && !WritePng(o.sheet, thumbW * columns, thumbH * sheetRows, sheet.data(), false))
    return Fail(1, "cannot write " + o.sheet);
  vd::LibraryDetach();
  return 0;
}

}  // namespace vdtool
