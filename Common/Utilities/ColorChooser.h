// The colour chooser: a 230 × 230 panel drawn over a window, with three channel sliders in a
// red-green-blue or hue-luminance-saturation view, a grey ramp and a hue ramp. It reads the
// thread's messages itself until OK, Cancel, Esc or a release outside the panel.
#pragma once

#include <cstdint>

namespace vd {

class WindowBase;

// 1 with OK (the colour holds the choice); 0 otherwise, with the colour as it was at
// opening. No parent: 0 at once, nothing drawn.
int ColorChooser(WindowBase* parent, int x, int y, uint32_t& colour, const char* title);

// 0 red-green-blue, 1 hue-luminance-saturation: the last view chosen, kept while the plug-in
// is loaded (initially 1).
int ColorChooserMode();
void SetColorChooserMode(int mode);

}  // namespace vd
