// The stage's life and layout: made from the settings over the editor window, placed inside
// it above the timeline, and the events it hands to its topic files.
#include "Vellumdrifter/Stage/StagePane.h"

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Stage/StageConstants.h"

namespace vd {

using namespace stage;

float StageZoomIn(float scale) {
  if (scale == 0.1f) scale = 0.125f;
  scale *= 2.0f;
  return scale >= 1.0f ? 1.0f : scale;
}

float StageZoomOut(float scale) {
  scale *= 0.5f;
  return scale < 0.25f ? 0.1f : scale;
}

StagePane::StagePane(vd::Show& show, WindowBase* editor) : show_(show) {
  WindowSlot<StagePane>::Empty();
  parent_ = editor;
  // A zoom of 0 or below (a settings file edited by hand) would turn every drag into a
  // division by zero and store it in the keys: such a setting counts as the default.
  int32_t percent = Settings().GetInt(kScaleSetting, kScaleDefault);
  if (percent <= 0) percent = kScaleDefault;
  scale = float(percent * 0.01);
  offsetX = offsetY = 0;
  showPath = Settings().GetInt(kShowPathSetting, 0) != 0;
  centrePicture = Settings().GetInt(kCentreSetting, 0) != 0;
  if (!Create(parent_, kFrameFlags, WindowSlot<StagePane>::Events)) return;
  Show(1);
  Layout();
  dragMode = kZoneNone;
  show_.GetKey(0, camera);
  WindowSlot<StagePane>::Fill(this);
}

StagePane::~StagePane() { WindowSlot<StagePane>::Empty(); }

StageView StagePane::View() const {
  StageView v;
  v.scale = scale;
  v.aspect = show_.aspect;
  v.scrollX = HorzScrollPos();
  v.scrollY = VertScrollPos();
  v.offsetX = offsetX;
  v.offsetY = offsetY;
  return v;
}

void StagePane::Layout() {
  Rect r = MakeRect(0, 0, 640, 480);
  if (parent_ && !parent_->WindowRect(r)) return;
  const int margin = HScrollArrowWidth();
  InflateRect(r, -margin, -margin);
  r.top += CaptionHeight() + MenuBarHeight();
  r.bottom -= kBottomMargin;
  SetScrollRanges(kExtent, kExtent, RectWidth(r), RectHeight(r), true);
  MoveTo(r, true);
}

intptr_t StagePane::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case msg::kMove:
    case msg::kSize:
      Layout();
      break;
    case msg::kPaint:
      // Whatever uncovered the stage (a dialog, the viewer moving) left its pixels here.
      Paint();
      break;
    case msg::kClose:
      PostQuit(0);
      break;
    case msg::kKeyDown:
      if (int(wParam) == kKeyShift) break;
      if (!Nudge(int(wParam))) ToEditorWindow(message, wParam, lParam);
      break;
    case msg::kChar:
      ToEditorWindow(message, wParam, lParam);
      break;
    case msg::kHScroll:
    case msg::kVScroll:
      HandleScroll(message, LowWord(wParam), kScrollLineStep);
      break;
    case msg::kMouseMove:
      PointerOver(MouseX(lParam), MouseY(lParam), wParam);
      break;
    case msg::kLButtonDown:
      PressAt(MouseX(lParam), MouseY(lParam), wParam);
      break;
    case msg::kLButtonUp:
      ReleaseAt(MouseX(lParam), MouseY(lParam));
      break;
    case msg::kRButtonUp:
      OptionsAt(MouseX(lParam), MouseY(lParam));
      break;
    case msgCancelDrag:
      dragMode = kZoneNone;
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace vd
