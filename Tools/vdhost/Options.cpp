/*
 * Turns "--name value" pairs into a map and converts the values only when a command asks for them.
 * A malformed number therefore shows up in Int or IntList, not in Parse.
 */
#include "Tools/vdhost/Options.h"

#include <cerrno>
#include <cstdlib>

namespace vdhost {

bool ParseNumber(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 0);
  // Trailing characters ("12x") and values beyond 64 bits are refused. Base 0 also reads a leading
  // 0 as octal, so "010" is 8.
  if (errno != 0 || *end != 0) return false;
  out = v;
  return true;
}

bool Options::Parse(int argc, char** argv, int first, std::string& error) {
  for (int i = first; i < argc; ++i) {
    std::string word = argv[i];
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
      error = "unexpected argument: " + word;
      return false;
    }
    if (i + 1 >= argc) {
      error = "missing value for " + word;
      return false;
    }
    // The next word is taken whatever it looks like, so "-2560" works as a value; a repeated
    // option keeps its last one.
    values_[word.substr(2)] = argv[++i];
  }
  return true;
}

std::string Options::Text(const std::string& name, const std::string& fallback) const {
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

bool Options::Int(const std::string& name, int64_t fallback, int64_t& out) const {
  auto it = values_.find(name);
  if (it == values_.end()) {
    out = fallback;
    return true;
  }
  return ParseNumber(it->second, out);
}

bool Options::IntList(const std::string& name, int64_t fallback, std::vector<int64_t>& out) const {
  out.clear();
  auto it = values_.find(name);
  if (it == values_.end()) {
    out.push_back(fallback);
    return true;
  }
  const std::string& s = it->second;
  size_t start = 0;
  // The <= lets an empty last piece be seen: "1,2," reaches start = 4, the size, and fails.
  while (start <= s.size()) {
    size_t comma = s.find(',', start);
    if (comma == std::string::npos) comma = s.size();
    int64_t v = 0;
    if (!ParseNumber(s.substr(start, comma - start), v)) return false;
    out.push_back(v);
    start = comma + 1;
  }
  return true;
}

}  // namespace vdhost
