// The viewer: a floating window that shows the output frame for the stage's camera, with
// play backwards, stop, play forwards, the timecode and a set-key button, and playback.
#pragma once

#include <cstdint>

#include "Common/CDib/PixelBuffer.h"
#include "Common/CrossPlatform/BitmapButton.h"
#include "Common/CrossPlatform/Window.h"

namespace vd {

class Show;

struct Playback {
  int32_t direction = 0;  // 1 forwards, -1 backwards, 0 stopped
  int64_t startCounter = 0;
  int64_t ticksPerFrame = 0;
  int32_t startTime = 0;
  int32_t endTime = 0;
};

class ViewerPane : public WindowBase {
 public:
  ViewerPane(vd::Show& show, WindowBase* editor);
  ~ViewerPane() override;

  intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void Paint() override;

  void Redraw(bool full);
  void ShowTime(int32_t frames);
  void Play(int32_t direction);

  BitmapButton backButton;
  BitmapButton stopButton;
  BitmapButton playButton;
  BitmapButton keyButton;
  Rect timecodeBox;
  Playback playback;
  bool showTvSafe = false;
  bool dualScreen = false;
  PixelBuffer frameBuffer{16, 16, 8};

 private:
  vd::Show& show_;
};

}  // namespace vd
