// The timeline: the show's length on a time ruler, the picture bar, one marker per key, the
// time cursor, holds and ease signs; clicks and scrubs set the time, drags move keys.
#pragma once

#include <cstdint>

#include "Common/CrossPlatform/Window.h"

namespace vd {

class Show;

class TimelinePane : public WindowBase {
 public:
  // With the editor window as parent (null: placed at (0, 0, 640, 480)).
  TimelinePane(vd::Show& show, WindowBase* editor);
  ~TimelinePane() override;

  intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void Paint() override;

  void KeepTimeVisible();
  void ChooseScale(int32_t duration);
  void SetLength(int32_t duration);
  int KeyHit(int mx, int my) const;
  int32_t TimeToX(int32_t t) const;
  int32_t XToTime(int32_t x) const;

  // Frames from a key within which the pointer hits it, or the current time selects it.
  int32_t HitTolerance() const;
  // A dragged key dropped earlier than this many frames is deleted.
  int32_t DropDeleteTime() const;

  int32_t framesPer60 = 30;
  int32_t dragKey = -1;
  int32_t pressContentX = 0;
  int32_t contentWidth = 0;
  bool scrubbing = false;

 private:
  // The scale as a divisor: never below 1, whatever was stored.
  int32_t Scale() const;
  void Layout();

  void PaintContent(int width, int height, int scrollX);
  void PaintRuler(int height);
  void PaintKeyRow(int height);
  void PaintHold(int key, int32_t start, int nameWidth);

  void OnMouseMove(int mx, int my);
  void OnLeftDown(int mx, int my);
  void OnLeftUp(int mx, uintptr_t modifiers);
  void OnRightUp(int mx, int my);
  void MoveDraggedKey(int32_t from, int32_t to, bool shiftLater);
  // The drag's feedback ring, drawn in inverting mode at a window x.
  void InvertFeedback(int x);

  vd::Show& show_;
  int feedbackX_ = 0;
};

// The timeline's next scale for "Enlarge Timeline" and "Contract Timeline" at a whole frame
// rate f. Both stay at least 1 frame per 60 pixels; at rates below 20, where the steps of 5
// frames would reach 0, Contract keeps the halved scale itself.
int32_t EnlargedScale(int32_t framesPer60, int32_t f);
int32_t ContractedScale(int32_t framesPer60, int32_t f);

}  // namespace vd
