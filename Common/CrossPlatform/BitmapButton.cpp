/*
 * Keeps one bitmap id per state and redraws the button whenever its state is set. Init draws
 * nothing, so Place must follow it to supply the rectangle and show the first picture.
 */
#include "Common/CrossPlatform/BitmapButton.h"

#include "Common/CrossPlatform/Primitives.h"

namespace vd {

void BitmapButton::Init(int normal, int pressed, int disabled, int active, int state) {
  normal_ = normal;
  pressed_ = pressed;
  disabled_ = disabled;
  active_ = active;
  state_ = state;
  rect_ = Rect();
}

void BitmapButton::Place(const Rect& r) {
  rect_ = r;
  SetState(state_);
}

int BitmapButton::BitmapFor(int state) const {
  switch (state) {
    case kNormal: return normal_;
    case kPressed: return pressed_;
    case kActive: return active_;
    case kDisabled: return disabled_;
    default: return 0;
  }
}

void BitmapButton::SetState(int state) {
  state_ = state;
  // Id 0 skips the copy, so the pixels already on the surface stay.
  if (int id = BitmapFor(state)) BlitBitmap(rect_, id, kCopyPixels);
}

bool BitmapButton::HitTest(int x, int y, int newState) {
  // A disabled button refuses the hit before newState is stored.
  if (state_ == kDisabled || !PointInRect(rect_, x, y)) return false;
  SetState(newState);
  return true;
}

}  // namespace vd
