/*
 * Turns the words of the "new" command into a checked request, then builds a show from it.
 * ParseNewShowArguments reads the options, leaves each key's text to ParseKey and hands over keys
 * sorted by time and far enough apart. BuildNewShow relies on that order: it loads the picture,
 * then for each key seeks to its time, overrides the camera values that were given and stores the
 * result. Both report failure by returning false with a message in error.
 */
#include "Vellumdrifter/Doc/NewShow.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "Common/CrossPlatform/FileSpec.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {

namespace {

// Setting a key never adds more than 63, the first key included.
constexpr size_t kMaxNewKeys = 63;
// Keys closer than this would be taken for the same key by SetKeyAtCurrentTime.
constexpr int32_t kKeySpacing = 4;
// The duration travels as a float in the show record; beyond 2^24 it would not come back exact.
constexpr int64_t kMaxDuration = 16777216;

bool ParseWhole(const std::string& text, int64_t& out) {
  // Twenty characters are enough for the longest 64-bit value with its sign.
  if (text.empty() || text.size() > 20) return false;
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  // Checked by hand because strtoll would also accept leading spaces.
  for (size_t j = i; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') return false;
  }
  // strtoll reports overflow through errno and does not clear it on success, so an old value would
  // look like a failure.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  out = v;
  return true;
}

// A decimal number that fits a float: digits, sign, point and exponent only.
bool ParseReal(const std::string& text, float& out) {
  if (text.empty() || text.size() > 64) return false;
  // Keeps out the words and hexadecimal forms that strtod accepts, such as "nan", "inf" and
  // "0x10".
  for (char c : text) {
    bool ok = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    if (!ok) return false;
  }
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  // Tested while still a double, because converting a value beyond float's range is undefined.
  if (std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
  out = float(v);
  return true;
}

// The position of a name in the table is the kind number that motion evaluation switches on, so
// the order must not change. On an unknown name, kind is left alone.
bool EaseKind(const std::string& name, int32_t& kind) {
  static const char* const kNames[] = {"inout", "in", "out", "none"};
  for (int32_t k = 0; k < 4; ++k) {
    if (name == kNames[k]) {
      kind = k;
      return true;
    }
  }
  return false;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty pieces are kept, so the result has at least one part and "t=5,,x=1" yields an empty
  // item, which ParseKey then rejects.
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

// "default", or KIND[:SPEED][:nocurves] as a key's ease code.
bool ParseKeyEase(const std::string& text, float& code, std::string& error) {
  if (text == "default") {
    // EvaluatePath follows the show's ease unless a key's code is above 0.
    code = 0.0f;
    return true;
  }
  std::vector<std::string> parts = Split(text, ':');
  int32_t kind = 0;
  if (parts.size() > 3 || !EaseKind(parts[0], kind)) {
    error = "ease '" + text + "' is not default or inout|in|out|none[:SPEED][:nocurves]";
    return false;
  }
  int64_t speed = 0;
  bool straight = false;
  // A speed may only come directly after the kind, and nocurves may come once: "in:50:nocurves"
  // passes, "in:nocurves:50" does not.
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "nocurves" && !straight) {
      straight = true;
    } else if (i == 1 && ParseWhole(parts[i], speed)) {
      // The lowest bit of the code is reserved for nocurves, so the speed has to be even; 998 plus
      // that bit still stays below the next thousand.
      if (speed < 0 || speed > 998 || speed % 2 != 0) {
        error = "ease speed " + parts[i] + " is not an even number from 0 to 998";
        return false;
      }
    } else {
      error = "ease '" + text + "' is not default or inout|in|out|none[:SPEED][:nocurves]";
      return false;
    }
  }
  // For "in:50:nocurves" this is 1000 * 2 + 50 + 1 = 2051. Adding 1 to the kind keeps even "inout"
  // above 0, apart from the code for default.
  code = float(1000 * (kind + 1) + speed + (straight ? 1 : 0));
  return true;
}

// Items may come in any order. Those not given leave their optional empty, which BuildNewShow
// takes as "keep the camera's value". The duration must be final by now, since it bounds the time.
bool ParseKey(const std::string& text, int32_t duration, NewShowKey& key, std::string& error) {
  bool haveTime = false;
  std::vector<std::string> seen;
  for (const std::string& item : Split(text, ',')) {
    size_t eq = item.find('=');
    // An empty name is refused here; an empty value gets through and is refused by the parser for
    // its item.
    if (eq == std::string::npos || eq == 0) {
      error = "key item '" + item + "' is not NAME=VALUE";
      return false;
    }
    std::string name = item.substr(0, eq);
    std::string value = item.substr(eq + 1);
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
      error = "key '" + text + "' gives " + name + " twice";
      return false;
    }
    seen.push_back(name);
    if (name == "t") {
      int64_t t = 0;
      if (!ParseWhole(value, t)) {
        error = "key time '" + value + "' is not a whole number of frames";
        return false;
      }
      // The last frame of the show is left to the camera's hold, as in the editor.
      if (t < 0 || t > int64_t(duration) - 1) {
        error = "key time " + value + " is outside 0.." + std::to_string(int64_t(duration) - 1);
        return false;
      }
      key.time = int32_t(t);
      haveTime = true;
      continue;
    }
    if (name == "ease") {
      float code = 0;
      if (!ParseKeyEase(value, code, error)) return false;
      key.ease = code;
      continue;
    }
    std::optional<float>* field = name == "x"       ? &key.centerX
                                  : name == "y"     ? &key.centerY
                                  : name == "w"     ? &key.width
                                  : name == "roll"  ? &key.roll
                                  : name == "tiltx" ? &key.tiltX
                                  : name == "tilty" ? &key.tiltY
                                                    : nullptr;
    if (!field) {
      error = "unknown key item '" + name + "' (t, x, y, w, roll, tiltx, tilty, ease)";
      return false;
    }
    float v = 0;
    if (!ParseReal(value, v)) {
      error = "key " + name + " '" + value + "' is not a number";
      return false;
    }
    // Tested on the float, so a width such as 1e-60, which is above 0 as a double but rounds to 0,
    // is refused too.
    if (name == "w" && !(v > 0.0f)) {
      error = "key width " + value + " is not above 0";
      return false;
    }
    // Only tilts have a range; a roll may go beyond a full turn.
    if ((name == "tiltx" || name == "tilty") && std::fabs(v) > 90.0f) {
      error = "key " + name + " " + value + " is outside -90..90";
      return false;
    }
    *field = v;
  }
  if (!haveTime) {
    error = "key '" + text + "' has no time (t=FRAMES)";
    return false;
  }
  return true;
}

// Reads the value of an option given as "--name VALUE" or "--name=VALUE".
bool OptionValue(const std::vector<std::string>& words, size_t& i, const std::string& inlineValue,
                 bool hasInline, std::string& value, std::string& error) {
  if (hasInline) {
    value = inlineValue;
    return true;
  }
  if (i + 1 >= words.size()) {
    error = "option " + words[i] + " needs a value";
    return false;
  }
  // Moving i past the value keeps the caller's loop from reading it as a picture or an option. The
  // next word is taken even if it starts with a dash.
  value = words[++i];
  return true;
}

}  // namespace

// The limits quoted in this text are enforced elsewhere, by kMaxNewKeys, kKeySpacing and the
// checks in ParseKey and ParseKeyEase, so a change there needs one here.
const char* NewShowUsage() {
  return "usage: vellumdrifter new PICTURE -o SHOW.vdx [options] [--key KEY]...\n"
         "  -o, --output SHOW.vdx    the show file to write\n"
         "  --duration FRAMES        length of the show (default 1800)\n"
         "  --ease-type KIND         default ease: inout (default), in, out or none\n"
         "  --no-curves              straight paths between keys\n"
         "  --key t=FRAMES[,x=X][,y=Y][,w=WIDTH][,roll=DEG][,tiltx=DEG][,tilty=DEG][,ease=EASE]\n"
         "      a camera key: centre and width in picture pixels, angles in degrees (tilts\n"
         "      -90..90); EASE is default or inout|in|out|none[:SPEED][:nocurves] (SPEED even,\n"
         "      0..998). Values left out keep the camera's value at that time. The first key\n"
         "      is always at frame 0 and frames the whole picture unless a key at t=0 is given;\n"
         "      keys must be at least 4 frames apart, at most 63 in all.\n";
}

bool ParseNewShowArguments(const std::vector<std::string>& words, NewShowRequest& request, std::string& error) {
  request = NewShowRequest();
  // Keys are kept as text until the loop is over, because --duration may follow them and their
  // times are checked against it.
  std::vector<std::string> keyTexts;
  bool haveDuration = false, haveEase = false, noCurves = false;
  int32_t kind = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A single character counts as a picture name, even a lone dash. An empty word also comes this
    // way, to get its own message.
    if (word.size() < 2 || word[0] != '-') {
      if (!request.picture.empty()) {
        error = "more than one picture given ('" + request.picture + "', '" + word + "')";
        return false;
      }
      if (word.empty()) {
        error = "empty picture name";
        return false;
      }
      request.picture = word;
      continue;
    }
    size_t eq = word.find('=');
    // Only long options take a value after "=", so "-o=a.vdx" ends up as an unknown option.
    bool hasInline = word.rfind("--", 0) == 0 && eq != std::string::npos;
    std::string name = hasInline ? word.substr(0, eq) : word;
    std::string inlineValue = hasInline ? word.substr(eq + 1) : std::string();
    std::string value;
    if (name == "--no-curves" && !hasInline) {
      noCurves = true;
    } else if (name == "-o" || name == "--output") {
      if (!OptionValue(words, i, inlineValue, hasInline, value, error)) return false;
      if (!request.output.empty() || value.empty()) {
        error = value.empty() ? "empty show file name" : "more than one show file given";
        return false;
      }
      request.output = value;
    } else if (name == "--key") {
      if (!OptionValue(words, i, inlineValue, hasInline, value, error)) return false;
      keyTexts.push_back(value);
    } else if (name == "--duration") {
      if (!OptionValue(words, i, inlineValue, hasInline, value, error)) return false;
      int64_t d = 0;
      // The repeat is tested first, so a second --duration is reported as such whatever its value.
      if (haveDuration || !ParseWhole(value, d) || d < 1 || d > kMaxDuration) {
        error = haveDuration ? "--duration given twice"
                             : "duration '" + value + "' is not a whole number of frames from 1 to " +
                                   std::to_string(kMaxDuration);
        return false;
      }
      request.duration = int32_t(d);
      haveDuration = true;
    } else if (name == "--ease-type") {
      if (!OptionValue(words, i, inlineValue, hasInline, value, error)) return false;
      if (haveEase || !EaseKind(value, kind)) {
        error = haveEase ? "--ease-type given twice" : "ease type '" + value + "' is not inout, in, out or none";
        return false;
      }
      haveEase = true;
    } else if (name == "--aspect") {
      // A show file keeps no aspect: the camera's shape belongs to whoever renders it.
      error = "--aspect is not stored in a show; give it to render (--aspect) or set AspectMode in the settings";
      return false;
    } else {
      error = "unknown option '" + word + "'";
      return false;
    }
  }
  // The kind fills the low four bits and 16 is the bit motion evaluation knows as kStraightBit:
  // "out" with --no-curves gives 2 | 16 = 18.
  request.easeType = kind | (noCurves ? 16 : 0);

  if (request.picture.empty()) {
    error = "no picture given";
    return false;
  }
  if (request.output.empty()) {
    error = "no show file given (-o SHOW.vdx)";
    return false;
  }
  // The show keeps the picture's full path, so that it can be rendered from anywhere.
  std::error_code ec;
  std::filesystem::path picture = std::filesystem::absolute(request.picture, ec);
  // If the full path cannot be found, the name stays as it was typed.
  if (!ec) request.picture = picture.lexically_normal().string();
  // Measured after the expansion, since a short relative name can become a long path.
  if (request.picture.size() >= FileSpec::kPathSize || request.output.size() >= FileSpec::kPathSize) {
    error = std::string(request.picture.size() >= FileSpec::kPathSize ? "picture" : "show file") +
            " path is longer than " + std::to_string(FileSpec::kPathSize - 1) + " characters";
    return false;
  }

  for (const std::string& text : keyTexts) {
    NewShowKey key;
    if (!ParseKey(text, request.duration, key, error)) return false;
    request.keys.push_back(key);
  }
  // Lets keys be given in any order on the command line; the spacing check and BuildNewShow both
  // need rising times.
  std::stable_sort(request.keys.begin(), request.keys.end(),
                   [](const NewShowKey& a, const NewShowKey& b) { return a.time < b.time; });
  bool givesFirst = !request.keys.empty() && request.keys[0].time == 0;
  // Without a key at frame 0 the show's own first key takes one place, so 62 given keys fit and 63
  // do not.
  if (request.keys.size() + (givesFirst ? 0 : 1) > kMaxNewKeys) {
    error = "too many keys: a show holds at most 63, the key at frame 0 included";
    return false;
  }
  // Starts at 0 to stand for the key at frame 0, given or not: a first key at 3 is refused, one at
  // 4 passes. Two keys at the same time differ by 0 and fail here as well.
  int32_t previous = 0;
  for (size_t i = 0; i < request.keys.size(); ++i) {
    int32_t t = request.keys[i].time;
    if (i == 0 && t == 0) continue;
    if (t - previous < kKeySpacing) {
      error = "keys at frames " + std::to_string(previous) + " and " + std::to_string(t) +
              " are less than 4 frames apart" + (i == 0 ? " (the first key is always at frame 0)" : "");
      return false;
    }
    previous = t;
  }
  return true;
}

bool BuildNewShow(Show& show, const NewShowRequest& request, std::string& error) {
  // Has to be set before the first Seek, which clamps to it; otherwise later keys would land at
  // the wrong time.
  show.duration = request.duration;
  show.easeType = request.easeType;
  // Keys stay at the times asked for; a picture that cannot be read is reported, never
  // replaced by the placeholder.
  show.autoAddKey = true;
  show.showPicError = true;

  FileSpec file;
  file.SetPath(request.picture.c_str());
  show.LoadPicture(file, 0, 0);
  // On failure the show keeps the duration and ease already set, so the caller should not treat it
  // as unchanged.
  if (show.lastLoadResult != kLoadedPicture || show.pictureCount != 1) {
    error = "cannot load picture '" + request.picture + "'";
    return false;
  }

  for (const NewShowKey& key : request.keys) {
    // Seek refills the working camera from the keys stored so far, so it must come before the
    // overrides. As times rise, values left out carry on from the key before: after w=200 at frame
    // 100, a key at 200 that gives only x is also 200 wide.
    Seek(show, key.time, false);
    KeyFrame& camera = WorkingCamera();
    if (key.centerX) camera.centerX = *key.centerX;
    if (key.centerY) camera.centerY = *key.centerY;
    if (key.width) camera.width = *key.width;
    if (key.roll) camera.roll = *key.roll;
    if (key.tiltX) camera.tiltX = *key.tiltX;
    if (key.tiltY) camera.tiltY = *key.tiltY;
    SetKeyAtCurrentTime(show);
    // A key that is added starts out following the show's ease.
    int index = KeyNear(show, key.time);
    // The ease is written in a second step, by reading the stored key back so that its other
    // values survive. The 4-frame spacing makes the lookup unambiguous: a search at 104 accepts
    // 101 to 107 and cannot return the key at 100.
    if (key.ease && index >= 0) {
      KeyFrame stored;
      show.GetKey(index, stored);
      stored.ease = *key.ease;
      show.SetKey(index, stored);
    }
  }
  // Leaves the current time and the working camera at the start rather than at the last key.
  Seek(show, 0, false);
  return true;
}

}  // namespace vd
