// What the viewer draws: its frame and button bar, the timecode, the output frame for the
// stage's camera with the TV safe area over it, and the frame of a one-frame step.
#include <cmath>

#include "Common/CDib/Samplers.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Renderer.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/Timecode.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerMetrics.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

using namespace viewer;

namespace {
// The bottom edge lands 2 pixels above the client bottom, level with the timecode box: a client
// height of 400 gives 379 to 398.
Rect ButtonRect(int x, int clientHeight) {
  return MakeRect(x, clientHeight - kButtonRise, x + kButtonSize, clientHeight - kButtonRise + kButtonSize);
}

void DrawFrameInto(PixelBuffer& frame, const Rect& area, SurfaceHandle surface) {
  frame.Draw(DrawRect{area.left, area.top, area.right, area.bottom}, surface);
}
}  // namespace

// Each inset is rounded down once and used on both opposite sides, so the rectangles stay centred.
// For 640 × 480 the action-safe area is (30, 23, 610, 457), the title-safe one (61, 46, 579, 434),
// and the corner 64.
TvSafeArea TvSafeAreaFor(int width, int height) {
  TvSafeArea area;
  int ax = int(std::floor(kActionSafe * width)), ay = int(std::floor(kActionSafe * height));
  int tx = int(std::floor(kTitleSafe * width)), ty = int(std::floor(kTitleSafe * height));
  area.actionSafe = MakeRect(ax, ay, width - ax, height - ay);
  area.titleSafe = MakeRect(tx, ty, width - tx, height - ty);
  area.titleCorner = int(std::floor(kTitleSafeCorner * width));
  return area;
}

// Places the buttons and timecodeBox from the current client size before anything uses them. The
// inner block releases its surface before ShowTime and Redraw open their own.
void ViewerPane::Paint() {
  Rect client;
  if (!ClientRect(client)) return;
  int w = RectWidth(client), h = RectHeight(client);
  {
    ScopedSurface drawing(*this);
    FillRect(kBarGrey, MakeRect(-1, -1, w + 1, h + 1));
    // Black goes 2 pixels lower than PictureArea, which leaves a dark edge between picture and
    // bar. It is also what remains visible when Redraw returns early for want of a camera.
    FillRect(kBlack, MakeRect(-1, -1, w + 1, h - (kPictureInset - 2)));
    backButton.Place(ButtonRect(kBackX, h));
    stopButton.Place(ButtonRect(kStopX, h));
    playButton.Place(ButtonRect(kPlayX, h));
    keyButton.Place(ButtonRect(kKeyX, h));
    // Kept as a member because ShowTime draws into it and HandleMessage tests double clicks
    // against it.
    timecodeBox = MakeRect(kTimecodeLeft, h - kButtonRise, kTimecodeRight, h - kTimecodeBottomGap);
  }
  ShowTime(currentTime);
  Redraw(true);
}

// Repaints the timecode box alone, so playback can call it for each new time without touching the
// picture or the bar.
void ViewerPane::ShowTime(int32_t frames) {
  if (!Handle()) return;
  char text[kTimecodeSize] = {0};
  FormatTimecode(text, frames, false);
  ScopedSurface drawing(*this);
  FillRoundRect(kWhite, timecodeBox, kTimecodeCorner);
  FrameRoundRect(kBlack, timecodeBox, kTimecodeCorner, 1);
  SetTextStyle(StandardFontHandle(FontMedium), long(kWhite), background_mode::kOpaque);
  DrawText(kBlack, text, RectWidth(timecodeBox, true), timecodeBox.bottom - kTimecodeTextRise, text_align::kCentreTop);
  SetTextStyle(nullptr, -1, -1);
}

// Draws the stage's camera as it stands and does not look at currentTime, so a caller showing
// another time must Seek first, as AdvancePlayback does.
void ViewerPane::Redraw(bool full) {
  EditorLink* link = RegisteredEditorLink();
  const KeyFrame* camera = link ? link->StageCamera() : nullptr;
  if (!camera || !Handle()) return;
  Rect area = PictureArea();
  int w = RectWidth(area), h = RectHeight(area);
  if (w < 1 || h < 1 || !frameBuffer.Create(w, h, 32)) return;

  // The camera's frame on the prepared picture, whose rows count up from its bottom row.
  float a = show_.aspect;
  float ph = float(show_.preparedPicture.Height());
  float left = camera->centerX - camera->width * 0.5f;
  // centerY counts down from the top, so it is flipped before half the frame's height is taken
  // off. With ph = 1000, centerY = 300, width 400 and aspect 0.75, lower is 700 - 150 = 550; the
  // frame spans 550 to 850 from the bottom, which is 150 to 450 from the top.
  float lower = (ph - camera->centerY) - camera->width * 0.5f * a;
  float width = camera->width;
  float height = camera->width * a;
  // A rolled camera takes the full renderer even when a quick redraw was asked for, because the
  // quick sampler is axis-aligned. Tilt alone does not force it.
  if (full || camera->roll != 0.0f) {
    RenderRows(frameBuffer, show_.preparedPicture, left, lower, width, height, camera->roll, camera->tiltY,
               camera->tiltX, show_.draftRender ? 0 : 100, 0);
  } else {
    // The quick path keeps dragging and scrubbing responsive.
    SampleArgs args;
    args.x = left;
    args.y = lower;
    args.w = width;
    args.h = height;
    args.roll = camera->roll;
    args.tiltY = camera->tiltY;
    args.tiltX = camera->tiltX;
    args.part = 0;
    args.quality = 0;
    args.lineCode = 0;
    SampleAxisAligned(frameBuffer, show_.preparedPicture, args);
  }

  ScopedSurface drawing(*this);
  DrawFrameInto(frameBuffer, area, drawing.Handle());
  // Counted only once a frame has really been drawn. AdvancePlayback compares this before and
  // after Redraw, so the early returns above do not count as played frames.
  ++framesShown;
  // Drawn on the window after the picture, never into frameBuffer, so the lines do not become part
  // of the rendered frame.
  if (showTvSafe) {
    TvSafeArea safe = TvSafeAreaFor(w, h);
    FrameRect(kWhite, safe.actionSafe, 1);
    FrameRoundRect(kWhite, safe.titleSafe, safe.titleCorner, 1);
  }
}

// Works with the viewer, the timeline, both or neither open; the seek happens regardless.
void StepOneFrame(vd::Show& show, int delta) {
  Seek(show, currentTime + delta, false);
  ViewerPane* viewer = WindowSlot<ViewerPane>::Live();
  if (viewer) {
    // Rendered as the host would get it: progressive, first field.
    Rect area = viewer->PictureArea();
    int w = RectWidth(area), h = RectHeight(area);
    // The starting size is only a placeholder: Create gives the buffer the picture area's size at
    // 32 bits before it is rendered into.
    PixelBuffer frame(16, 16, 8);
    if (w >= 1 && h >= 1 && frame.Create(w, h, 32)) {
      // Uses currentTime as Seek left it. This path bypasses Redraw, so framesShown does not
      // change and no TV safe lines are drawn.
      RenderFrame(show, currentTime, field_mode::kProgressive, true, w, h, frame);
      ScopedSurface drawing(*viewer);
      DrawFrameInto(frame, area, drawing.Handle());
    }
  }
  if (TimelinePane* timeline = WindowSlot<TimelinePane>::Live()) timeline->KeepTimeVisible();
  if (viewer) viewer->ShowTime(currentTime);
}

}  // namespace vd
