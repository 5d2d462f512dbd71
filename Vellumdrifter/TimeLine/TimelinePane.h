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

  int32_t framesPer60 = 30;
  int32_t dragKey = -1;
  int32_t pressContentX = 0;
  int32_t contentWidth = 0;
  bool scrubbing = false;

 private:
  vd::Show& show_;
};

}  // namespace vd
