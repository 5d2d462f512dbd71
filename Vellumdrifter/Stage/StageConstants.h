// The stage's numbers in one place: its size, the background, the frame's colours and handle
// sizes, the drag zones, the nudge keys and where the keyframe options form opens.
#pragma once

#include <cstdint>

#include "Common/CrossPlatform/Primitives.h"

namespace vd::stage {

// The stage is this many stage pixels wide and high, whatever the picture's size.
constexpr int kExtent = 4096;
// Frame flags: thin border, popup, both scroll bars.
constexpr uint32_t kFrameFlags = 0x063;
// Room under the stage for the timeline and the status panel.
constexpr int kBottomMargin = 84;
constexpr int kScrollLineStep = 60;

// Background: grey ruled every 24 stage pixels.
constexpr int kGridStep = 24;
constexpr Color kBackground = RgbColor(0xC0, 0xC0, 0xC0);
constexpr Color kGridLine = RgbColor(0xA0, 0xA0, 0xA0);

// The camera frame: a black line with a yellow rim.
constexpr Color kRim = RgbColor(0xFF, 0xFF, 0x00);
constexpr Color kLine = RgbColor(0, 0, 0);
constexpr int kRimPen = 3;
constexpr int kLinePen = 1;
constexpr int kInvertedOutlinePen = 2;
constexpr int kInvertedMarkerPen = 1;
// The roll marker sits this far inside the top-left corner, a circle of this half size.
constexpr int kMarkerInset = 7;
constexpr int kMarkerHalf = 4;
// Centre cross: an eighth of the half width, but never shorter than kCrossShort when that
// eighth is below kCrossLong.
constexpr int kCrossDivisor = 8;
constexpr int kCrossLong = 5;
constexpr int kCrossShort = 4;
// Corner handles: a sixth of the half width, at least 4.
constexpr int kHandleDivisor = 6;
constexpr int kHandleMinimum = 4;

// Drag zones (dragMode).
constexpr int kZoneNone = 0;
constexpr int kZoneMove = 8;
constexpr int kZoneRoll = 9;
constexpr int kZoneResize = 10;
constexpr int kZoneTilt = 11;

// Cursor shapes over the zones and the path's key points.
constexpr int kCursorNoZone = 1;
constexpr int kCursorKeyPoint = 2;
constexpr int kCursorResize = 8;
constexpr int kCursorRoll = 12;
constexpr int kCursorMove = 13;
constexpr int kCursorTilt = 14;

// Mouse modifier bit of the second extra button: tilts like Ctrl.
constexpr uintptr_t kExtraButtonHeld = 64;

// Roll and tilt follow the pointer at two pixels per degree; tilts stop at a quarter turn.
constexpr double kDegreesPerPixel = 0.5;
constexpr int kPixelsPerDegree = 2;
constexpr float kTiltLimit = 90.0f;

// Camera path: segments per pair of keys, colours, key point size and click tolerance.
constexpr int kPathSegments = 16;
constexpr double kPathStep = 0.0625;
constexpr Color kPathLine = RgbColor(0xFF, 0xFF, 0x00);
constexpr Color kKeyPoint = RgbColor(0xFF, 0x00, 0x00);
constexpr int kKeyPointHalf = 3;
constexpr int kKeyPointReach = 8;  // within 7 pixels in both directions

// Keys.
constexpr int kKeyShift = 16;
constexpr int kKeyCtrl = 17;
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyHome = 36;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr float kMinimumNudgedWidth = 4.0f;

// The keyframe options form opens right of and below the click, kept above the bottom.
constexpr int kOptionsRight = 100;
constexpr int kOptionsBelow = 30;
constexpr int kOptionsAboveBottom = 160;

// Settings.
constexpr const char* kScaleSetting = "StageScale";
constexpr int kScaleDefault = 50;
constexpr const char* kShowPathSetting = "ShowCameraPath";
constexpr const char* kCentreSetting = "CenterPic";

}  // namespace vd::stage
