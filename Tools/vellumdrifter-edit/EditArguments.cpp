/*
 * Turns the editor's command line into an EditArguments and judges a show file's bytes before the
 * editor opens on them. The caller parses the words first, then reads the named file and passes
 * its bytes to CheckShowBytes, whose duration serves when no frame count was given. Numeric values
 * go through one strict helper, so they share the same idea of a number. Failures come back as
 * text without the program name, which the caller adds.
 */
#include "EditArguments.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Vellumdrifter/Doc/ShowRecord.h"

namespace vdedit {

namespace {

// A whole number in [low, high], all of the text.
bool WholeNumber(const std::string& text, int32_t low, int32_t high, int32_t& out) {
  // Nine digits at most keeps the value within 999999999, so strtol cannot overflow a 32-bit long.
  // Signs, spaces and an empty text are refused, while leading zeros pass: 0030 is 30.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  long v = std::strtol(text.c_str(), nullptr, 10);
  if (v < low || v > high) return false;
  out = int32_t(v);
  return true;
}

}  // namespace

// Starts from the defaults, so nothing from an earlier call survives. After a failure, out may
// hold the values read so far and should not be used. A repeated option takes its last value, but
// a second show is an error.
bool ParseEditArguments(const std::vector<std::string>& words, EditArguments& out, std::string& error) {
  out = EditArguments();
  bool haveFrames = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "-h" || word == "--help") {
      // Reading goes on after a help word, so a bad word later still fails the call.
      out.help = true;
      continue;
    }
    if (word.empty() || word[0] != '-') {
      if (word.empty()) {
        error = "empty show file name";
        return false;
      }
      if (!out.show.empty()) {
        error = "more than one show given ('" + out.show + "', '" + word + "')";
        return false;
      }
      out.show = word;
      continue;
    }
    // "--name VALUE" or "--name=VALUE".
    size_t eq = word.find('=');
    // Without an equals sign eq is npos, and substr then yields the whole word. The name is
    // checked before a value is sought, so an unknown option is never reported as lacking one.
    std::string name = word.substr(0, eq);
    std::string value;
    if (name != "--picture" && name != "--size" && name != "--rate" && name != "--frames") {
      error = "unknown option '" + name + "'";
      return false;
    }
    if (eq != std::string::npos) {
      // Only the first equals sign splits: --picture=a=b.bmp names the file a=b.bmp.
      value = word.substr(eq + 1);
    } else if (i + 1 < words.size()) {
      // Takes the next word as it stands, even one starting with a dash, and steps past it so that
      // the loop does not read it again.
      value = words[++i];
    } else {
      error = "option " + name + " needs a value";
      return false;
    }
    if (name == "--picture") {
      if (value.empty()) {
        error = "empty picture name";
        return false;
      }
      out.picture = value;
    } else if (name == "--size") {
      // 720x486 splits into 720 and 486. In 720x486x2 the second part is 486x2, which WholeNumber
      // refuses.
      size_t x = value.find_first_of("xX");
      if (x == std::string::npos || !WholeNumber(value.substr(0, x), 40, 8192, out.width) ||
          !WholeNumber(value.substr(x + 1), 1, 8192, out.height)) {
        error = "size '" + value + "' is not WIDTHxHEIGHT (width 40 to 8192, height 1 to 8192)";
        return false;
      }
    } else if (name == "--rate") {
      if (!WholeNumber(value, 1, kMaxRate, out.rate)) {
        error = "rate '" + value + "' is not a whole number of frames per second from 1 to " +
                std::to_string(kMaxRate);
        return false;
      }
    } else {
      if (!WholeNumber(value, 1, kMaxFrames, out.frames)) {
        error = "frames '" + value + "' is not a whole number from 1 to " + std::to_string(kMaxFrames);
        return false;
      }
      haveFrames = true;
    }
  }
  // Zero tells the caller that no length was given; a given one is at least 1.
  if (!haveFrames) out.frames = 0;
  return true;
}

std::string EditUsage(const std::string& command) {
  return "usage: " + command + " [SHOW.vdx] [--picture FILE] [--size WxH] [--rate R] [--frames N]\n"
         "  Opens the editor on a show file. Apply (Ctrl+Q or the green button) writes the show\n"
         "  back to SHOW.vdx (a new file when it does not exist yet; without SHOW the save dialog\n"
         "  asks for a name); \"Quit - DON'T Apply changes\" writes nothing.\n"
         "  --picture FILE  the show's picture (replaces the one the show names)\n"
         "  --size WxH      the frame size the show is made for: sets the output shape\n"
         "                  (the \"AspectMode\" setting, as the Render menu does)\n"
         "  --rate R        the clip's frame rate, 1 to " + std::to_string(kMaxRate) + " (default 30)\n"
         "  --frames N      the clip's length in frames (default: the show's, else " +
         std::to_string(kDefaultFrames) + ")\n";
}

// The reasons lack a subject because the caller puts the file name in front.
std::string CheckShowBytes(const std::vector<uint8_t>& bytes, int32_t& duration) {
  duration = 0;
  if (bytes.size() > vd::show_record::kShowFileReadLimit) return "is too large to be a show file";
  vd::ShowRecordContents contents;
  if (!vd::ParseShowRecord(bytes.data(), bytes.size(), contents)) return "holds no show";
  if (!contents.keys.empty()) {
    float d = contents.keys[0].duration;
    // The range is tested before the cast, as converting a NaN or an oversized float to an integer
    // is undefined. The fraction is dropped, so 299.7 gives 299; a value such as 0.5 leaves the
    // duration at 0. Only the first key is consulted.
    if (std::isfinite(d) && d >= 1.0f && d <= float(kMaxFrames)) duration = int32_t(d);
  }
  return "";
}

}  // namespace vdedit
