// The test host's command line: `vdhost.exe <command> --name value ...`.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vdhost {

class Options {
 public:
  // False (with a message) for a stray word or an option without its value.
  bool Parse(int argc, char** argv, int first, std::string& error);

  bool Has(const std::string& name) const { return values_.count(name) != 0; }
  std::string Text(const std::string& name, const std::string& fallback = "") const;
  // A decimal or 0x-hexadecimal number; false when present but not a number.
  bool Int(const std::string& name, int64_t fallback, int64_t& out) const;
  // A comma-separated list of numbers; the fallback when absent.
  bool IntList(const std::string& name, int64_t fallback, std::vector<int64_t>& out) const;

 private:
  std::map<std::string, std::string> values_;
};

bool ParseNumber(const std::string& text, int64_t& out);

}  // namespace vdhost
