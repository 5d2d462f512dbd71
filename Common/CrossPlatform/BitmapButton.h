// An image button with four states, each drawn from a bitmap resource (id 0: none).
#pragma once

#include "Common/CrossPlatform/Geometry.h"

namespace vd {

class BitmapButton {
 public:
  static constexpr int kNormal = 0, kPressed = 1, kActive = 2, kDisabled = 3;

  void Init(int normal, int pressed, int disabled, int active, int state);
  // Stores the rectangle and draws the current state.
  void Place(const Rect& r);
  // Stores the state and copies its bitmap to the rectangle's corner when it has one.
  void SetState(int state);
  // False when disabled or outside (edges inside); otherwise SetState(newState) and true.
  bool HitTest(int x, int y, int newState);

  int State() const { return state_; }
  const Rect& Bounds() const { return rect_; }
  int BitmapFor(int state) const;

 private:
  // In this order: normal, pressed, disabled, active.
  int normal_ = 0, pressed_ = 0, disabled_ = 0, active_ = 0;
  Rect rect_;
  int state_ = 0;
};

}  // namespace vd
