#include "Common/CrossPlatform/Fonts.h"

namespace vd {

namespace {
struct HeadlessFont {
  int pixelSize;
  bool bold;
};
}  // namespace

FontHandle MakeFont(const char* family, int pixelSize, bool bold) { return new HeadlessFont{pixelSize, bold}; }
void DeleteFont(FontHandle font) { delete static_cast<HeadlessFont*>(font); }

}  // namespace vd
