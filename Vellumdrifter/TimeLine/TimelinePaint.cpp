// Drawing the timeline: grey edges, the ruler of light and dark blocks with their times, the
// picture bar with the time cursor, and the key row (markers, holds, overlaps, ease signs).
// Everything is drawn in content coordinates, with the surface's origin at the scroll position.
#include <algorithm>
#include <cstring>

#include "Common/CDib/PictureStream.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/TimeLine/Timecode.h"
#include "Vellumdrifter/TimeLine/TimelineGeometry.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"

namespace vd {

using namespace timeline;

namespace {

// The picture's name as the bar shows it: no folder, nothing from the first ".".
void PictureName(const FileSpec& file, char (&name)[FileSpec::kPathSize + 1]) {
  std::memcpy(name, file.path, FileSpec::kPathSize);
  name[FileSpec::kPathSize] = 0;
  FileNameOf(name);
  if (char* dot = std::strchr(name, '.')) *dot = 0;
}

// The sign of a key's own ease kind as the motion decodes it, or null for a key that follows
// the show's ease.
const char* EaseSign(float ease) {
  if (!(ease > 0.0f)) return nullptr;
  const int kind = KeyEaseKind(ease);
  if (kind < 0 || kind > 3) return nullptr;
  return kEaseSigns[kind];
}

bool SameCamera(const KeyFrame& a, const KeyFrame& b) {
  return a.centerX == b.centerX && a.centerY == b.centerY && a.width == b.width && a.roll == b.roll &&
         a.tiltY == b.tiltY && a.tiltX == b.tiltX && a.reserve == b.reserve;
}

}  // namespace

void TimelinePane::Paint() {
  Rect client;
  if (!ClientRect(client)) return;
  const int w = RectWidth(client);
  const int h = RectHeight(client);
  const int hx = HorzScrollPos();
  {
    ScopedSurface surface(*this);
    SetOrigin(hx, 0);
    PaintContent(w, h, hx);
    SetOrigin(0, 0);
  }
  ShowScrollBars(true, false);
}

void TimelinePane::PaintContent(int w, int h, int hx) {
  FillRect(kGrey, MakeRect(0, 0, contentWidth, kTopStripHeight));
  FillRect(kGrey, MakeRect(0, h - kBottomStripHeight, contentWidth, h + 1));
  FillRect(kGrey, MakeRect(0, 0, kLeftStripWidth, h));
  PaintRuler(h);
  // The last pixels of the visible width end the ruler on grey, like its left edge.
  FillRect(kGrey, MakeRect(hx + w - kRightStripWidth, 0, hx + w + 1, h + 1));
  PaintKeyRow(h);
}

void TimelinePane::PaintRuler(int h) {
  SetTextStyle(StandardFontHandle(FontSmall), -1, background_mode::kTransparent);
  Rect lightTop = MakeRect(kRulerLeft, 0, kRulerBlockRight, kRulerUpperBottom);
  Rect lightBottom = MakeRect(kRulerLeft, kRulerLowerTop, kRulerBlockRight, h);
  Rect darkTop = MakeRect(kRulerDarkLeft, kRulerDarkTop, kRulerDarkRight, kRulerUpperBottom);
  Rect darkBottom = MakeRect(kRulerDarkLeft, kRulerLowerTop, kRulerDarkRight, h);
  auto fillBlocks = [&] {
    FillRect(kGrey, lightTop);
    FillRect(kGrey, lightBottom);
    FillRect(kDarkGrey, darkTop);
    FillRect(kDarkGrey, darkBottom);
  };
  const int32_t s = Scale();
  int64_t a = s;
  char label[kTimecodeSize];
  while (lightTop.right < contentWidth) {
    fillBlocks();
    FormatTimecode(label, int32_t(std::min<int64_t>(a, INT32_MAX)), true);
    DrawText(kWhite, label, RectWidth(darkBottom, true), h - kRulerLabelRise, text_align::kCentreTop);
    a += 2 * int64_t(s);
    for (Rect* r : {&lightTop, &lightBottom, &darkTop, &darkBottom}) OffsetRect(*r, kRulerStep, 0);
  }
  fillBlocks();
}

// With the ruler's font and transparent text still selected.
void TimelinePane::PaintKeyRow(int h) {
  show_.selectedKey = -1;
  const int32_t start = show_.PictureStart();
  const Rect bar = MakeRect(TimeToX(start), kBarTop, contentWidth, kBarBottom);
  FillRect(kBarCyan, bar);
  FrameRect(kBlack, bar, 1);

  const int cursorX = std::max(TimeToX(currentTime), kCursorLeftmost);
  DrawLine(kRed, cursorX, kCursorTop, cursorX, h - kCursorBottomGap, kCursorWidth);

  Rect inner = bar;
  InflateRect(inner, -kBarInset, -kBarInset);
  char name[FileSpec::kPathSize + 1];
  PictureName(show_.track.file, name);
  const int nameWidth = TextWidth(name);

  const int n = std::clamp(show_.KeyCount(), 0, kMaxKeys);
  const int32_t tolerance = HitTolerance();
  int markerX[kMaxKeys];
  for (int i = 0; i < n; ++i) {
    const KeyFrame& key = show_.track.keys[i];
    int x;
    if (i == 0) {
      DrawText(kBlack, name, inner.left + (key.ease > 0.0f ? kNameIndentEased : kNameIndent), kRowTop,
               text_align::kLeftTop);
      x = inner.left;
    } else {
      if (SameCamera(key, show_.track.keys[i - 1])) PaintHold(i, start, nameWidth);
      // A key of a damaged show far before the start lies well left of the pane, yet near
      // enough that the marker's corners and the distances between markers stay in range.
      const int64_t at = TimeToX(int32_t(std::clamp<int64_t>(int64_t(start) + key.time, INT32_MIN, INT32_MAX)));
      x = int(std::max<int64_t>(at - kMarkerHalf, kFarLeftMarker));
    }
    x = std::min(x, contentWidth - kMarkerRightMargin);

    int64_t distance = int64_t(start) + key.time - currentTime;
    bool atCurrentTime = (distance < 0 ? -distance : distance) < tolerance;
    Rect marker = MakeRect(x, kRowTop, x + kMarkerSize, kRowTop + kMarkerSize);
    BlitBitmap(marker, atCurrentTime ? kRedMarkerBitmap : kBlackMarkerBitmap);
    if (atCurrentTime) show_.selectedKey = i;

    for (int j = 0; j < i; ++j) {
      if (std::abs(markerX[j] - x) < kOverlapDistance) {
        FrameEllipse(kRed,
                     MakeRect(x + kOverlapRingLeft, kOverlapRingTop, x + kOverlapRingRight, kOverlapRingBottom), 1);
        break;
      }
    }
    markerX[i] = x;

    if (const char* sign = EaseSign(key.ease)) DrawText(kBlack, sign, x + kEaseSignIndent, kRowTop, text_align::kLeftTop);
  }

  SetTextStyle(nullptr, -1, background_mode::kOpaque);
  if (EditorLink* link = RegisteredEditorLink()) link->RefreshEditMenu();
}

// The line and " HOLD " between key i - 1 and key i, where the camera stands still.
void TimelinePane::PaintHold(int i, int32_t start, int nameWidth) {
  auto keyX = [&](int k) {
    return TimeToX(int32_t(std::clamp<int64_t>(int64_t(start) + show_.track.keys[k].time, INT32_MIN, INT32_MAX)));
  };
  int64_t a = int64_t(keyX(i - 1)) + kHoldGap;
  if (i == 1) a += nameWidth + kNameIndent;
  int64_t b = int64_t(keyX(i)) - kHoldGap;
  int64_t wt = TextWidth(kHoldText);
  int64_t g = a + (b - wt - a) / 2;
  if (g > a) DrawLine(kBlack, int(a), kHoldLineY, int(g), kHoldLineY, 1);
  if (b > a) DrawLine(kBlack, int(g + wt), kHoldLineY, int(b), kHoldLineY, 1);
  if (wt < b - a) DrawText(kBlack, kHoldText, int(g + wt - wt / 2), kRowTop, text_align::kCentreTop);
}

}  // namespace vd
