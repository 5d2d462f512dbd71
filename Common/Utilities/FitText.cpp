/*
 * Shortens a string copy, measuring text and suffix together after each byte removed, then writes
 * the result back.
 */
#include "Common/Utilities/FitText.h"

#include <cstring>
#include <string>

#include "Common/CrossPlatform/Text.h"

namespace vd {

void FitTextWithEllipsis(char* text, size_t capacity, int width, const char* suffix) {
  if (!text || capacity == 0 || !text[0]) return;
  // Ends the text inside its buffer before TextWidth reads it.
  text[capacity - 1] = 0;
  if (TextWidth(text) <= width) return;
  std::string s = suffix ? suffix : "";
  // Keeps both copies below within capacity, terminator included.
  if (s.size() > capacity - 1) s.resize(capacity - 1);
  if (TextWidth(s.c_str()) > width) {
    std::memcpy(text, s.c_str(), s.size() + 1);
    return;
  }
  std::string t = text;
  while (!t.empty() && (TextWidth((t + s).c_str()) > width || t.size() + s.size() > capacity - 1)) t.pop_back();
  t += s;
  std::memcpy(text, t.c_str(), t.size() + 1);
}

}  // namespace vd
