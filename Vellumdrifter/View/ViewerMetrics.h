// The viewer's numbers in one place: its frame, the button bar, the placement rules, the TV
// safe area and the transport bitmaps.
#pragma once

#include <cstdint>

#include "Common/CrossPlatform/Primitives.h"

namespace vd::viewer {

// Popup window with a sizing frame and a caption.
constexpr uint32_t kFrameFlags = 0x00E;
constexpr const char* kTitle = "Viewer";

// Below the picture: the button bar. The window is the picture's height plus this and the
// caption; the picture area is the client height less kPictureInset.
constexpr int kBarHeight = 24;
constexpr int kPictureInset = 25;

// Buttons of the bar, 19 × 19, their tops kButtonRise above the client bottom.
constexpr int kButtonSize = 19;
constexpr int kButtonRise = 21;
constexpr int kBackX = 4;
constexpr int kStopX = 28;
constexpr int kPlayX = 52;
constexpr int kKeyX = 161;
// The timecode box: x 76..156, from the buttons' top to 2 above the client bottom; the
// text's top kTimecodeTextRise above the box bottom; corners kTimecodeCorner.
constexpr int kTimecodeLeft = 76;
constexpr int kTimecodeRight = 156;
constexpr int kTimecodeBottomGap = 2;
constexpr int kTimecodeTextRise = 17;
constexpr int kTimecodeCorner = 6;

constexpr Color kBarGrey = RgbColor(0x80, 0x80, 0x80);
constexpr Color kBlack = RgbColor(0, 0, 0);
constexpr Color kWhite = RgbColor(255, 255, 255);

// Placement in the editor window (L, T, R, B): default width g = (R - L) / 8, never under
// kMinDefaultWidth; default top T + kDefaultTopOffset, default left R - g - kDefaultRightGap;
// top and left at least kMinEdge; on one screen top <= B - kScreenMargin and left, right
// <= R - kScreenMargin; always at least kMinWidth wide.
constexpr int kDefaultWidthDivisor = 8;
constexpr int kMinDefaultWidth = 220;
constexpr int kDefaultTopOffset = 80;
constexpr int kDefaultRightGap = 40;
constexpr int kMinEdge = 32;
constexpr int kScreenMargin = 64;
constexpr int kMinWidth = 80;
// Laid out once at this aspect before the show's, so the size surely changes and repaints.
constexpr float kProbeAspect = 0.5f;

// TV safe area: the action-safe rectangle and the rounded title-safe one, as parts of the
// picture area's width and height; the title-safe corner as a part of the width.
constexpr double kActionSafe = 0.048;
constexpr double kTitleSafe = 0.096;
constexpr double kTitleSafeCorner = 0.1;

// Transport bitmaps: normal, pressed, active (0: none).
constexpr int kBackBitmaps[3] = {105, 106, 107};
constexpr int kStopBitmaps[3] = {102, 109, 110};
constexpr int kPlayBitmaps[3] = {108, 103, 104};
constexpr int kKeyBitmaps[3] = {111, 112, 0};

// The timecode prompt.
constexpr const char* kPromptCaption = "Timecode";
constexpr const char* kPromptLine = "Type Timecode";

// Keys that stay with the viewer instead of going to the editor window.
constexpr uintptr_t kShiftKey = 16;

}  // namespace vd::viewer
