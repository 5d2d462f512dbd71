/*
 * Builds message text in one buffer used twice, first for the cut text, then for the code suffix.
 */
#include "Common/CrossPlatform/Dialogs.h"

#include <cstdio>

namespace vd {

std::string MessageText(const char* text, long code) {
  char buf[300];
  std::snprintf(buf, 256, "%s", text ? text : "");
  std::string s = buf;
  if (code != kNoCode) {
    std::snprintf(buf, sizeof buf, "  [ %ld ]", code);
    s += buf;
  }
  return s;
}

}  // namespace vd
