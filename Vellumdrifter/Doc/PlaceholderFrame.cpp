#include "Vellumdrifter/Doc/Renderer.h"

namespace vd {

// The placeholder picture arrives with picture loading; until then there is none to show.
bool RenderPlaceholderFrame(PixelBuffer& output) { return false; }

}  // namespace vd
