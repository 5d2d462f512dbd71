// The words of "render": one parser for every option, with ranges and one-line errors.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Commands.h"
#include "Options.h"

namespace vdtool {

namespace {

// An empty string counts as no digits, so a missing part such as the width in "x720" is refused.
// Signs and spaces fail too, which matters because strtol and strtod would accept them in front of
// a number.
bool AllDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// "on"/"off" (also 1/0, yes/no) into 1/0.
CLI::Option* AddSwitch(CLI::App* app, const std::string& name, int& value, const std::string& help) {
  // The callback runs during parsing, after this function has returned: value is held by reference
  // and must still exist then, while name is copied for the error text.
  return app
      ->add_option_function<std::string>(
          name,
          [&value, name](const std::string& word) {
            if (word == "on" || word == "1" || word == "yes") value = 1;
            else if (word == "off" || word == "0" || word == "no") value = 0;
            else throw CLI::ValidationError(name, "wants on or off");
          },
          help)
      ->type_name("on|off");
}

// Counts are typed in decimal digits only. The option parser would read "0x10" as hex and "010"
// as octal, so a typed 010 would render 8 frames; leading zeros are dropped here instead.
const CLI::Validator kDecimal(
    [](std::string& word) -> std::string {
      // A validator reports failure by returning text; the empty string at the end means the word,
      // possibly rewritten, is accepted.
      if (!AllDigits(word)) return "wants a whole number in decimal digits";
      // The last digit is kept even when it is zero: "010" loses one character and becomes "10",
      // while "000" finds no other digit, loses two and becomes "0".
      word.erase(0, std::min(word.find_first_not_of('0'), word.size() - 1));
      return {};
    },
    "");

}  // namespace

// Options write straight into o, so it has to outlive the parse. Size, rate and range are only
// stored as text here; ParseSize, ParseRate and ParseRange below turn them into numbers.
CLI::App* AddRenderCommand(CLI::App& app, RenderOptions& o) {
  CLI::App* r = app.add_subcommand("render", "render the show's frames to PNG or Targa files, or raw BGRA to a pipe");
  r->add_option("SHOW", o.show, "the show file (.vdx)")->required();
  r->add_option("-o,--output", o.output,
                "folder for frame_00000.png ... (made when missing; default: frames), or - for raw top-down "
                "BGRA frames on standard output")
      ->type_name("DIR|-");
  r->add_option("--size", o.size, "frame size in pixels, each 40 to 8192 wide and 1 to 8192 high (default: 1280 wide, "
                                  "height from the camera's aspect)")
      ->type_name("WxH");
  r->add_option("--rate", o.rate, "frames per second: a whole number or 23.976, 29.97, 59.94 ... (default 30)")
      ->type_name("FPS");
  // The transform rewrites the word before the range check reads it, so "010" is checked and
  // stored as 10, and "000" is refused as 0.
  r->add_option("--frames", o.frames, "clip length in frames (default: the show's stored duration)")
      ->transform(kDecimal)
      ->check(CLI::Range(1, 10000000));
  r->add_option("--range", o.range, "render only frames A to B (inclusive), or the one frame A")->type_name("A-B");
  r->add_flag("--fields", o.fields, "interlaced: two fields per frame, woven (the host renders at twice the rate)");
  // IsMember compares the exact spelling, so "Letterbox" is refused.
  r->add_option("--aspect", o.aspect,
                "the camera's shape: 4:3, 16:9 or letterbox (default: the AspectMode setting, else the shape of --size)")
      ->check(CLI::IsMember({"4:3", "16:9", "letterbox"}));
  // The callback runs only when the flag is given; otherwise draft keeps the value that
  // RenderOptions started with.
  r->add_flag_function("--draft", [&o](int64_t) { o.draft = 1; }, "nearest-pixel sampling (DraftRender)");
  r->add_flag_function("--blur", [&o](int64_t) { o.blur = 1; }, "motion blur (BlurFrames)");
  AddSwitch(r, "--video-colors", o.videoColors, "keep colours within 16..235 for broadcast (VideoColors, default on)");
  AddSwitch(r, "--field-swap", o.fieldSwap, "swap the order of the two fields (FieldSwap)");
  AddSwitch(r, "--flop-top-field", o.flopTopField, "start the first field one line lower (FlopTopField)");
  r->add_option("--threads", o.threads, "rendering threads per frame (default: the MultiProcess setting)")
      ->transform(kDecimal)
      ->check(CLI::Range(1, 2));
  r->add_option("--jobs", o.jobs,
                "frames rendered at once, each on a core of its own, written in order (default: the number of "
                "cores, at most 16; 1 when --threads is given)")
      ->transform(kDecimal)
      ->check(CLI::Range(1, kMostJobs));
  r->add_option("--settings", o.settings, "folder of Vellumdrifter.ini (default: ~/.config/Vellumdrifter)")
      ->type_name("DIR");
  r->add_flag("--save-settings", o.saveSettings, "write the settings file back at the end (it is only read otherwise)");
  r->add_option("--pictures", o.pictures, "folder to look in for a picture not found where the show says")
      ->type_name("DIR");
  r->add_option("--sheet", o.sheet, "also write a contact sheet of 12 labelled frames")->type_name("FILE.png");
  r->add_option("--format", o.format, "frame files as PNG (default) or as 32-bit Targa stills")
      ->check(CLI::IsMember({"png", "tga"}));
  r->add_flag("--clean", o.clean, "remove older frame files of this tool's naming outside the rendered range");
  return r;
}

// Takes exactly two digit runs around one "x", so "1280x720" gives 1280 and 720 while "12x34x5"
// fails on its second part. w and h are written only on success.
bool ParseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string::npos || !AllDigits(s.substr(0, x)) || !AllDigits(s.substr(x + 1))) return false;
  char* end = nullptr;
  long a = std::strtol(s.c_str(), &end, 10);
  if (end != s.c_str() + x) return false;
  long b = std::strtol(s.c_str() + x + 1, &end, 10);
  // A number too long for long comes back from strtol as the largest long, so it fails the upper
  // limit here as well.
  if (*end || a < 40 || a > 8192 || b < 1 || b > 8192) return false;
  w = int(a);
  h = int(b);
  return true;
}

// Gives the rate in hundredths of a frame per second, from 100 to 100000; timeScale is left
// untouched on failure.
bool ParseRate(const std::string& s, int32_t& timeScale) {
  // Digits with at most one decimal point between them: hex, exponents and spaces are refused.
  const size_t point = s.find('.');
  // Without a point, substr(0, npos) is the whole text. "30." and ".5" fail on their empty part,
  // "1.2.3" on its second point.
  if (!AllDigits(s.substr(0, point)) || (point != std::string::npos && !AllDigits(s.substr(point + 1)))) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (*end || !std::isfinite(v) || v < 1.0 || v > 1000.0) return false;
  // Rounding matters for rates with three decimals: 23.976 becomes 2397.6 and is stored as 2398,
  // where a plain cast would give 2397.
  timeScale = int32_t(std::lround(v * 100.0));
  return true;
}

// Both ends are inclusive: "10-20" gives 10 and 20, and "5" gives 5 for both. "-5", "5-" and
// "20-10" are refused, leaving first and last unchanged. The clip's length is not considered here,
// only a fixed ceiling that lets both values fit an int.
bool ParseRange(const std::string& s, int& first, int& last) {
  const size_t dash = s.find('-');
  if (!AllDigits(s.substr(0, dash)) || (dash != std::string::npos && !AllDigits(s.substr(dash + 1)))) return false;
  char* end = nullptr;
  long a = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() || a < 0 || a > 100000000) return false;
  long b = a;
  if (*end == '-') {
    const char* from = end + 1;
    b = std::strtol(from, &end, 10);
    if (end == from || b < 0 || b > 100000000) return false;
  }
  if (*end || a > b) return false;
  first = int(a);
  last = int(b);
  return true;
}

}  // namespace vdtool
