#include "Common/CrossPlatform/StandardDialogs.h"

#include <cstring>

namespace vd {

std::string PlatformFilter(const char* filter) {
  // Built in a copy: callers pass constant texts, which must not be written to.
  std::string out = filter ? filter : "";
  for (char& c : out)
    if (c == '|') c = 0;
  out.push_back(0);
  out.push_back(0);
  return out;
}

std::string ProposedFileName(const FileSpec& file, bool forOpening) {
  size_t n = strnlen(file.path, FileSpec::kPathSize - 1);
  std::string p(file.path, n);
  if (!p.empty() && p.back() == '\\') p.pop_back();
  if (forOpening && n < 4) p.clear();
  return p;
}

}  // namespace vd
