// The viewer: a floating window that shows the output frame for the stage's camera, with
// play backwards, stop, play forwards, the timecode and a set-key button, and playback.
#pragma once

#include <cstdint>

#include "Common/CDib/PixelBuffer.h"
#include "Common/CrossPlatform/BitmapButton.h"
#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Window.h"

namespace vd {

class Show;

struct Playback {
  int32_t direction = 0;  // 1 forwards, -1 backwards, 0 stopped
  int64_t startCounter = 0;
  int64_t ticksPerFrame = 0;
  int32_t startTime = 0;
  int32_t endTime = 0;
  int32_t framesDrawn = 0;  // put on the window since play began, for measuring playback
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

  // Keeps the height following the width at an aspect (height ÷ width) and remembers the
  // window's place and width in the settings.
  void Layout(float aspect);
  // The part of the client area the frame is drawn into (empty without a window).
  Rect PictureArea() const;

  BitmapButton backButton;
  BitmapButton stopButton;
  BitmapButton playButton;
  BitmapButton keyButton;
  Rect timecodeBox;
  Playback playback;
  bool showTvSafe = false;
  bool dualScreen = false;
  PixelBuffer frameBuffer{16, 16, 8};
  // Frames Redraw has put on the window, for measuring how fast the viewer shows them.
  int64_t framesShown = 0;

 private:
  void PlaybackLoop();
  // Draws time t unless it is the frame already drawn, then reads the clock into the
  // current time.
  void AdvancePlayback(int32_t& drawnTime);
  // One event taken off the queue during playback, never dispatched; true ends playback.
  bool PlaybackEventEnds(const Message& m);
  // Sleeps until the clock reaches the next frame or an event comes, when the current
  // frame is already drawn.
  void WaitForNextFrame();
  void ShowTransportStates();
  void PointerReleased(int x, int y);
  void AskForTimecode();

  vd::Show& show_;
  int layoutDepth_ = 0;
  bool looping_ = false;
};

// The counter ticks of one frame at a time scale (frames per second × 100); at least 1.
int64_t TicksPerFrame(int64_t frequency, int32_t timeScale);
// Where a new viewer goes over the editor window's rectangle, from the remembered
// "ViewerTop", "ViewerLeft" and "ViewerWidth"; the bottom is the editor's, the layout sets it.
Rect ViewerPlacement(const Rect& editor, bool dualScreen);
// The bottom edge the layout gives a window rectangle at an aspect.
int32_t LaidOutBottom(const Rect& window, float aspect);

// The TV safe area marked over a picture area of width × height.
struct TvSafeArea {
  Rect actionSafe;  // plain outline
  Rect titleSafe;   // rounded outline
  int titleCorner = 0;
};
TvSafeArea TvSafeAreaFor(int width, int height);

// Steps the current time by delta frames and shows that frame in the viewer, rendered as
// the host would get it, without repainting the stage; the timeline and the timecode follow.
void StepOneFrame(vd::Show& show, int delta);

}  // namespace vd
