// Placeholder: the viewer pane is being written; until then no viewer window is made.
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

ViewerPane::ViewerPane(vd::Show& show, WindowBase* editor) : show_(show) { parent_ = editor; }
ViewerPane::~ViewerPane() { WindowSlot<ViewerPane>::Empty(); }
intptr_t ViewerPane::HandleMessage(uint32_t, uintptr_t, intptr_t) { return 1; }
void ViewerPane::Paint() {}
void ViewerPane::Redraw(bool) {}
void ViewerPane::ShowTime(int32_t) {}
void ViewerPane::Play(int32_t direction) { playback.direction = 0; }

}  // namespace vd
