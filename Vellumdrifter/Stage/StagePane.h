// The stage: the prepared picture at the stage zoom on a ruled background, the camera frame
// of the current time over it, and the drags and keys that move, size, roll and tilt it.
#pragma once

#include <cstdint>

#include "Common/CrossPlatform/Window.h"
#include "Vellumdrifter/Doc/KeyFrame.h"
#include "Vellumdrifter/Stage/StageGeometry.h"
#include "Vellumdrifter/Stage/StagePicture.h"

namespace vd {

class Show;

// Stage zoom steps: in doubles up to 1.0 (0.1 counts as 0.125), out halves and anything
// below 0.25 becomes 0.1.
float StageZoomIn(float scale);
float StageZoomOut(float scale);

class StagePane : public WindowBase {
 public:
  StagePane(vd::Show& show, WindowBase* editor);
  ~StagePane() override;

  intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void Paint() override;

  void DrawCameraFrame(bool inverted);
  int HitZone(int mx, int my, uintptr_t modifiers);
  void DragTo(int mx, int my, uintptr_t modifiers);

  // The zoom, aspect, scroll position and picture offset the frame is placed with now.
  StageView View() const;

  float scale = 0.5f;
  int32_t anchorX = 0, anchorY = 0;
  int32_t pressX = 0, pressY = 0;
  int32_t offsetX = 0, offsetY = 0;
  int32_t dragMode = 0;
  bool showPath = false;
  bool centrePicture = false;
  KeyFrame camera;

 private:
  void Layout();
  void DrawBackground(int pictureWidth, int pictureHeight);
  void DrawPicture(int pictureWidth, int pictureHeight);
  void DrawCameraPath();
  // The frame inverted on the stage's own surface: the rubber band of a drag.
  void DrawRubberBand();
  void PressAt(int mx, int my, uintptr_t modifiers);
  void ReleaseAt(int mx, int my);
  void OptionsAt(int mx, int my);
  void PointerOver(int mx, int my, uintptr_t modifiers);
  // False when the key is not the stage's own and goes on to the editor window.
  bool Nudge(int virtualKey);
  void ToEditorWindow(uint32_t message, uintptr_t wParam, intptr_t lParam);
  // After each step of a drag: the status panel and the viewer's quick frame.
  void FollowCamera();
  int KeyPointUnder(int mx, int my) const;

  vd::Show& show_;
  StagePictureCopy pictureCopy_;
};

}  // namespace vd
