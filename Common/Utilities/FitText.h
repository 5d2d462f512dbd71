// Shortening a text to a width in the current font, with a suffix such as "...".
#pragma once

#include <cstddef>

namespace vd {

// In place. A text wider than `width` loses characters from its end until it fits together
// with the suffix, which is then appended; a suffix wider than `width` replaces the text. The
// result never holds more than capacity - 1 characters. An empty text stays empty.
void FitTextWithEllipsis(char* text, size_t capacity, int width, const char* suffix);

}  // namespace vd
