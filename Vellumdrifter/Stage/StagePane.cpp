// Placeholder: the stage pane is being written; until then no stage window is made and the
// slot stays empty, as for a stage whose window could not be created.
#include "Vellumdrifter/Stage/StagePane.h"

namespace vd {

float StageZoomIn(float scale) {
  if (scale == 0.1f) scale = 0.125f;
  scale *= 2.0f;
  return scale >= 1.0f ? 1.0f : scale;
}

float StageZoomOut(float scale) {
  scale *= 0.5f;
  return scale < 0.25f ? 0.1f : scale;
}

StagePane::StagePane(vd::Show& show, WindowBase* editor) : show_(show) { parent_ = editor; }
StagePane::~StagePane() { WindowSlot<StagePane>::Empty(); }
intptr_t StagePane::HandleMessage(uint32_t, uintptr_t, intptr_t) { return 1; }
void StagePane::Paint() {}
void StagePane::DrawCameraFrame(bool) {}
int StagePane::HitZone(int, int, uintptr_t) { return 0; }
void StagePane::DragTo(int, int, uintptr_t) {}

}  // namespace vd
