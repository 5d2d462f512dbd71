// A frei0r source that renders a Vellumdrifter show, so that a show is a clip in the video
// tools that load frei0r plugins (ffmpeg's frei0r_src, MLT's frei0r producers and the editors
// built on them). Every frame comes from the plug-in's own request path (ShowFrames), so it is
// the frame the Windows host gets for the same show and settings.
//
// The core keeps one show per process, as its host expects. Clips of this source share it
// behind one lock: each clip's parameter block carries a change tag of its own, so a clip
// that renders after another makes the show read its own record again (and load its picture).
#include <dlfcn.h>
extern "C" {
#include <frei0r.h>
}
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Common/CDib/PictureLoading.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CrossPlatform/Runtime.h"
#include "Common/JpegDll/JpegAvailable.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/Renderer.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Edit/HostRequest.h"
#include "Vellumdrifter/Edit/ShowFrames.h"

namespace {

std::mutex g_core;
uint16_t g_nextTag = 0x5600;
std::string g_jpegLibrary;
// Seconds per unit of the time a host passes. frei0r hosts pass seconds, except ffmpeg's
// filters (libavfilter), which pass milliseconds; MLT may load libavfilter too but passes
// seconds itself.
double g_secondsPerTimeUnit = 1.0;

enum Param { kShow, kRate, kDraft, kBlur, kFields, kPictures, kParamCount };

// A host rate of 48 or more means fields to the plug-in; whole frames go as 47 at most.
constexpr int kHighestFrameRate = 47;

struct Clip {
  unsigned width = 0, height = 0;
  std::string show, pictures;
  double rate = 30.0;
  bool draft = false, blur = false, fields = false;

  bool opened = false, failed = false, toldPlaceholder = false;
  int32_t frames = 1;
  std::unique_ptr<vd::ShowFrames> source;
  std::vector<uint8_t> woven;
  std::vector<uint32_t> placeholder;
};

void Say(const std::string& text) { std::fprintf(stderr, "vellumdrifter: %s\n", text.c_str()); }

// Bottom-up BGRA rows of the host frame into frei0r's top-down RGBA, opaque.
void CopyFrame(const uint8_t* bottomUp, unsigned width, unsigned height, uint32_t* out) {
  for (unsigned r = 0; r < height; ++r) {
    const uint8_t* s = bottomUp + size_t(height - 1 - r) * width * 4;
    uint8_t* d = reinterpret_cast<uint8_t*>(out + size_t(r) * width);
    for (unsigned x = 0; x < width; ++x, s += 4, d += 4) {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      d[3] = 255;
    }
  }
}

void MakePlaceholder(Clip& c) {
  vd::PixelBuffer frame(int(c.width), int(c.height), 32);
  c.placeholder.assign(size_t(c.width) * c.height, 0xFF000000u);
  if (!vd::RenderPlaceholderFrame(frame)) return;
  std::vector<uint8_t> rows(size_t(c.width) * c.height * 4);
  for (unsigned r = 0; r < c.height; ++r) std::memcpy(&rows[size_t(r) * c.width * 4], frame.Row(int(r)), c.width * 4);
  CopyFrame(rows.data(), c.width, c.height, c.placeholder.data());
}

vd::Show* SetUpShow(const Clip& c) {
  vd::Show* show = vd::StartShow();
  if (!show) return nullptr;
  // A missing picture gives the placeholder frame, never a message box nobody can answer.
  show->showPicError = false;
  show->draftRender = c.draft;
  show->blurFrames = c.blur ? 1 : 0;
  std::string folder = c.pictures.empty() || c.pictures.back() == '/' ? c.pictures : c.pictures + "/";
  show->altImageFolder.SetPath(folder.size() < vd::FileSpec::kPathSize ? folder.c_str() : "");
  return show;
}

void Open(Clip& c) {
  c.opened = true;
  std::string error;
  auto source = std::make_unique<vd::ShowFrames>();
  if (c.show.empty()) error = "no show given: set the first parameter to a .vdx file";
  else if (c.width < 40) error = "frames narrower than 40 pixels cannot be rendered";
  else if (!source->Open(c.show, error)) {}
  if (!error.empty()) {
    Say(error + "; showing the placeholder picture");
    c.failed = true;
    MakePlaceholder(c);
    return;
  }
  c.frames = std::max(1, vd::TruncToInt32(source->StoredDuration()));
  g_nextTag = uint16_t(g_nextTag + 1);
  source->TagBlock(g_nextTag);
  int whole = std::max(1, int(std::lround(c.rate)));
  int16_t hostRate = int16_t(c.fields ? whole * 2 : std::min(whole, kHighestFrameRate));
  source->Prepare(int(c.width), int(c.height), c.fields ? c.frames * 2 : c.frames, hostRate);
  c.woven.assign(size_t(c.width) * c.height * 4, 0);
  c.source = std::move(source);
}

}  // namespace

extern "C" {

int f0r_init() {
  // The JPEG library lies beside this plugin (or in ../vellumdrifter/ of an installed tree),
  // not beside whichever program loaded it.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&f0r_init), &info) && info.dli_fname) {
    std::string here = info.dli_fname;
    here = here.substr(0, here.rfind('/') + 1);
    for (const char* candidate : {"libQuillJpeg.so", "../vellumdrifter/libQuillJpeg.so"}) {
      struct stat st;
      if (stat((here + candidate).c_str(), &st) == 0) {
        g_jpegLibrary = here + candidate;
        vd::SetJpegLibraryFile(g_jpegLibrary.c_str());
        break;
      }
    }
  }
  vd::SetSettingsSavedAtEnd(false);
  bool mlt = dlsym(RTLD_DEFAULT, "mlt_factory_init") != nullptr;
  bool avfilter = dlsym(RTLD_DEFAULT, "avfilter_version") != nullptr;
  g_secondsPerTimeUnit = !mlt && avfilter ? 0.001 : 1.0;
  return 1;
}

void f0r_deinit() {
  std::lock_guard<std::mutex> lock(g_core);
  vd::LibraryDetach();
}

void f0r_get_plugin_info(f0r_plugin_info_t* info) {
  info->name = "vellumdrifter";
  info->author = "Vellumdrifter";
  info->plugin_type = F0R_PLUGIN_TYPE_SOURCE;
  info->color_model = F0R_COLOR_MODEL_RGBA8888;
  info->frei0r_version = FREI0R_MAJOR_VERSION;
  info->major_version = 1;
  info->minor_version = 0;
  info->num_params = kParamCount;
  info->explanation = "Renders a Vellumdrifter show (.vdx): a camera moving over a still picture";
}

void f0r_get_param_info(f0r_param_info_t* info, int index) {
  static const f0r_param_info_t kInfo[kParamCount] = {
      {"show", F0R_PARAM_STRING, "the show file (.vdx)"},
      {"rate", F0R_PARAM_DOUBLE, "frames per second of the clip (default 30): frame k is the show's frame at time k / rate"},
      {"draft", F0R_PARAM_BOOL, "draft quality: nearest-pixel sampling"},
      {"blur", F0R_PARAM_BOOL, "motion blur"},
      {"fields", F0R_PARAM_BOOL, "interlaced: two fields per frame, woven (rate 24 or more)"},
      {"pictures", F0R_PARAM_STRING, "folder to look in for a picture not found where the show says"},
  };
  if (index >= 0 && index < kParamCount) *info = kInfo[index];
}

f0r_instance_t f0r_construct(unsigned int width, unsigned int height) {
  auto* c = new (std::nothrow) Clip;
  if (!c) return nullptr;
  c->width = std::min(width, 8192u);
  c->height = std::min(height, 8192u);
  return c;
}

void f0r_destruct(f0r_instance_t instance) { delete static_cast<Clip*>(instance); }

void f0r_set_param_value(f0r_instance_t instance, f0r_param_t param, int index) {
  auto* c = static_cast<Clip*>(instance);
  if (!c || !param) return;
  bool changed = true;
  switch (index) {
    case kShow: c->show = *static_cast<f0r_param_string*>(param) ? *static_cast<f0r_param_string*>(param) : ""; break;
    case kRate: {
      double r = *static_cast<f0r_param_double*>(param);
      c->rate = std::isfinite(r) && r >= 1.0 && r <= 1000.0 ? r : 30.0;
      break;
    }
    case kDraft: c->draft = *static_cast<f0r_param_bool*>(param) >= 0.5; break;
    case kBlur: c->blur = *static_cast<f0r_param_bool*>(param) >= 0.5; break;
    case kFields: c->fields = *static_cast<f0r_param_bool*>(param) >= 0.5; break;
    case kPictures:
      c->pictures = *static_cast<f0r_param_string*>(param) ? *static_cast<f0r_param_string*>(param) : "";
      break;
    default: changed = false;
  }
  // A new show file or layout is read again at the next frame.
  if (changed && (index == kShow || index == kRate || index == kFields)) {
    std::lock_guard<std::mutex> lock(g_core);
    c->opened = c->failed = false;
    c->source.reset();
  }
}

void f0r_get_param_value(f0r_instance_t instance, f0r_param_t param, int index) {
  auto* c = static_cast<Clip*>(instance);
  if (!c || !param) return;
  switch (index) {
    case kShow: *static_cast<f0r_param_string*>(param) = const_cast<char*>(c->show.c_str()); break;
    case kRate: *static_cast<f0r_param_double*>(param) = c->rate; break;
    case kDraft: *static_cast<f0r_param_bool*>(param) = c->draft ? 1.0 : 0.0; break;
    case kBlur: *static_cast<f0r_param_bool*>(param) = c->blur ? 1.0 : 0.0; break;
    case kFields: *static_cast<f0r_param_bool*>(param) = c->fields ? 1.0 : 0.0; break;
    case kPictures: *static_cast<f0r_param_string*>(param) = const_cast<char*>(c->pictures.c_str()); break;
    default: break;
  }
}

void f0r_update(f0r_instance_t instance, double time, const uint32_t*, uint32_t* out) {
  auto* c = static_cast<Clip*>(instance);
  if (!c || !out) return;
  std::lock_guard<std::mutex> lock(g_core);
  if (!c->opened) Open(*c);
  if (c->failed) {
    std::copy(c->placeholder.begin(), c->placeholder.end(), out);
    return;
  }
  vd::Show* show = SetUpShow(*c);
  if (!show) return;
  // Frame k is on screen from k / rate until the next frame's time; past the end the last
  // frame stays. Hosts hand over times rounded to the millisecond (ffmpeg), so half a
  // millisecond is allowed before a frame's start: a clip at half the host's rate then shows
  // each frame twice, where the nearest frame to such times came once, twice or three times.
  double seconds = time * g_secondsPerTimeUnit;
  double at = std::isfinite(seconds) ? std::floor((seconds + 0.0005) * c->rate) : 0.0;
  int32_t k = int32_t(std::clamp(at, 0.0, double(c->frames - 1)));
  size_t rowBytes = size_t(c->width) * 4;
  if (!c->fields) {
    CopyFrame(c->source->Render(k), c->width, c->height, out);
  } else {
    // The first field takes the even rows (bottom-up), the second the odd rows above them.
    for (int f = 0; f < 2; ++f) {
      const uint8_t* rows = c->source->Render(2 * k + f);
      for (unsigned r = unsigned(f); r < c->height; r += 2)
        std::memcpy(&c->woven[r * rowBytes], rows + r * rowBytes, rowBytes);
    }
    CopyFrame(c->woven.data(), c->width, c->height, out);
  }
  if (show->lastLoadResult == vd::kLoadedPlaceholder && !c->toldPlaceholder) {
    c->toldPlaceholder = true;
    Say(std::string(show->track.file.path) + ": the picture cannot be loaded; showing the placeholder picture");
  }
}

}  // extern "C"
