// vellumdrifter info: what a show file holds, in plain words.
#include <cstdio>
#include <vector>

#include "Commands.h"
#include "OutputFiles.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Runtime.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Edit/HostRequest.h"

namespace vdtool {

namespace {

// Spells out an ease code that packs three things into one number: the kind from the thousands,
// the speed from the last three digits, and the path from whether it is odd. 2051 gives kind 1,
// speed 50 and an odd code: "in, speed 50, straight". Zero or less stands for the show's default.
std::string EaseWords(float code) {
  if (code <= 0) return "show default";
  static const char* kKinds[] = {"in & out", "in", "out", "none"};
  int32_t c = vd::TruncToInt32(code);
  // Truncation makes the kind step up at 1900, 2900 and 3900; from 4900 on it is past the table,
  // and the bare code is printed instead.
  int kind = vd::TruncToInt32((double(code) - 900.0) * 0.001);
  std::string s = (kind >= 0 && kind <= 3) ? kKinds[kind] : "code " + std::to_string(c);
  int speed = c % 1000;
  if (speed / 2) s += ", speed " + std::to_string((speed / 2) * 2);
  s += (c % 2) ? ", straight" : ", curved";
  return s;
}

}  // namespace

// The render switches that come from the settings file, as a render would use them.
void PrintSwitches(const std::string& settings) {
  // Both settings calls come before StartShow so that they are already in force when it runs.
  if (!settings.empty()) vd::SetSystemDirectoryOverride(settings);
  vd::SetSettingsSavedAtEnd(false);
  const vd::Show* show = vd::StartShow();
  // Without a show the switches are left out, and RunInfo still returns 0.
  if (!show) return;
  auto onOff = [](bool on) { return on ? "on" : "off"; };
  const int32_t mode = show->aspectMode;
  const char* aspect = mode == vd::kAspect4x3         ? "4:3"
                       : mode == vd::kAspect16x9      ? "16:9"
                       : mode == vd::kAspectLetterbox ? "letterbox"
                                                      : "custom";
  std::printf("settings:   %s\n", vd::Settings().FilePath().c_str());
  std::printf("  aspect %s, video colours %s, draft %s, motion blur %s, field swap %s, flop top field %s, threads %d\n",
              aspect, onOff(show->videoColors), onOff(show->draftRender), onOff(show->blurFrames != 0),
              onOff(show->fieldSwap), onOff(show->flopTopField), vd::multiProcess ? 2 : 1);
}

int RunInfo(const std::string& path, const std::string& settings) {
  // On Linux fopen opens a folder for reading without an error, so the kind of file is tested
  // first.
  if (!IsRegularFile(path)) return Fail(1, "cannot open " + path);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Fail(1, "cannot open " + path);
  // One buffer of the limit's size takes the whole read, and anything in the file beyond it is
  // ignored. The parser gets n, the bytes really read, so a short file is not taken to include the
  // zeros behind it.
  std::vector<uint8_t> bytes(vd::show_record::kShowFileReadLimit);
  size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  vd::ShowRecordContents c;
  if (!vd::ParseShowRecord(bytes.data(), n, c)) return Fail(1, path + " holds no show");

  std::printf("show:       %s\n", path.c_str());
  if (c.hasPictureBlock && c.keyCount > 0) {
    const vd::KeyFrame& k0 = c.keys[0];
    std::printf("picture:    %s\n", c.file.path[0] ? c.file.path : "(none)");
    std::printf("version:    %.1f\n", double(k0.formatVersion));
    std::printf("duration:   %d frames\n", vd::TruncToInt32(k0.duration));
    // Reading stops at the first key cut short or holding a number that is not finite.
    if (int32_t(c.keys.size()) < c.keyCount)
      std::printf("keys:       %zu (the record claims %d; the others are cut short or damaged)\n", c.keys.size(),
                  int(c.keyCount));
    else
      std::printf("keys:       %zu\n", c.keys.size());
    std::printf("  %6s %10s %10s %10s %8s %8s %8s  %s\n", "time", "centre x", "centre y", "width", "roll", "tilt x",
                "tilt y", "ease");
    for (const vd::KeyFrame& k : c.keys)
      std::printf("  %6d %10.2f %10.2f %10.2f %8.2f %8.2f %8.2f  %s\n", k.time, double(k.centerX), double(k.centerY),
                  double(k.width), double(k.roll), double(k.tiltX), double(k.tiltY), EaseWords(k.ease).c_str());
  } else {
    std::printf("picture:    (none)\n");
  }
  // A sound found in its own right wins. Failing that, a picture block with no keys is taken to
  // name the sound file, which is why that case prints "(none)" as the picture above.
  const vd::FileSpec* sound = c.soundFound ? &c.sound : (c.hasPictureBlock && c.keyCount == 0 ? &c.file : nullptr);
  if (sound && sound->path[0]) std::printf("sound:      %s\n", sound->path);
  if (c.haveTrailer) {
    const vd::ShowRecordTrailer& t = c.trailer;
    // Red sits in the lowest byte, so the bytes are printed from the low end up: 0x00FF8040 comes
    // out as #4080FF.
    std::printf("matte:      #%02X%02X%02X\n", t.matteColor & 0xFF, (t.matteColor >> 8) & 0xFF, (t.matteColor >> 16) & 0xFF);
    // A negative size is no width but a mode, the tinted picture without a border; 5 prints as
    // "5%".
    const int32_t border = vd::BorderSizeAsRead(t.borderSize);
    std::printf("border:     %s\n", border < 0 ? "none, picture tinted with the matte colour"
                                               : (std::to_string(border) + "%").c_str());
    std::printf("pre-blur:   %s\n", t.preBlur > 0 ? "on" : "off");
    // Two values share one number, contrast in the low byte and brightness in the next: 0x4020
    // prints contrast 32 and brightness 64.
    std::printf("contrast:   %d   brightness: %d\n", t.contrastBrightness & 0xFF, (t.contrastBrightness >> 8) & 0xFF);
  }
  PrintSwitches(settings);
  return 0;
}

}  // namespace vdtool
