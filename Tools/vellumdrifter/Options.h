// Parsing of typed values: whole words only, within their range.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <string>

namespace vdtool {

// errno is cleared first because strtol sets it on overflow but does not reset it on success. A
// character left at end, as in "12a", fails. lo and hi must fit an int, and out is untouched on
// failure.
inline bool ParseInt(const std::string& s, long lo, long hi, int& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (errno || *end || v < lo || v > hi) return false;
  out = int(v);
  return true;
}

inline bool ParseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(s.substr(0, x), 40, 8192, w) && ParseInt(s.substr(x + 1), 1, 8192, h);
}

// A single number stands for a range of one frame: "7" gives 7 to 7.
inline bool ParseRange(const std::string& s, int& first, int& last) {
  size_t dash = s.find('-');
  if (dash == std::string::npos) return ParseInt(s, 0, 100000000, first) && ParseInt(s, 0, 100000000, last);
  return ParseInt(s.substr(0, dash), 0, 100000000, first) && ParseInt(s.substr(dash + 1), 0, 100000000, last) &&
         first <= last;
}

// RunRender tests for 5626, the letterbox value, and gives such frames a height of 0.75 of the
// width.
inline bool ParseAspect(const std::string& s, int& mode) {
  if (s == "4:3") mode = 7500;
  else if (s == "16:9") mode = 5625;
  else if (s == "letterbox") mode = 5626;
  else return false;
  return true;
}

}  // namespace vdtool
