// The timeline's numbers in one place: time mapping, ruler blocks, key row geometry,
// tolerances, colours and the bitmaps it draws.
#pragma once

#include <cstdint>

#include "Common/CrossPlatform/Primitives.h"

namespace vd::timeline {

// Time mapping: S frames every 60 pixels, time 0 at x = 4.
constexpr int32_t kPixelsPerScale = 60;
constexpr int32_t kTimeOrigin = 4;
constexpr int32_t kMaxContentWidth = 32700;

// Scales ChooseScale picks for short shows (under 3 and under 8 seconds).
constexpr int32_t kShortShowSeconds = 3;
constexpr int32_t kShortShowScale = 5;
constexpr int32_t kMediumShowSeconds = 8;
constexpr int32_t kMediumShowScale = 10;

// Scale steps.
constexpr int32_t kLargestScaleSeconds = 64;
constexpr int32_t kContractStep = 5;
constexpr int32_t kSmallestScale = 1;

// Tolerances in frames: at most these, and at most half the scale.
constexpr int32_t kHitToleranceLimit = 4;
constexpr int32_t kDropDeleteLimit = 5;

// Layout: the timeline's band at the bottom of the editor window, and the share of its
// width it may take (all but an eighth).
constexpr int kBandHeight = 84;
constexpr int kWidthShareDivisor = 8;
constexpr int kNoParentWidth = 640;
constexpr int kNoParentHeight = 480;

// Frame of the window: thin border, popup, horizontal scroll bar.
constexpr uint32_t kFrameFlags = 0x023;
constexpr int kScrollLineStep = 60;

// Grey edges.
constexpr int kTopStripHeight = 5;
constexpr int kBottomStripHeight = 4;
constexpr int kLeftStripWidth = 8;
constexpr int kRightStripWidth = 7;

// Ruler: a light and a dark block of 60 pixels per 120, above and below the bar.
constexpr int kRulerLeft = 4;
constexpr int kRulerBlockRight = 65;   // light block's right edge (one pixel of overlap)
constexpr int kRulerDarkLeft = 64;
constexpr int kRulerDarkRight = 125;
constexpr int kRulerUpperBottom = 15;
constexpr int kRulerDarkTop = 4;
constexpr int kRulerLowerTop = 29;
constexpr int kRulerStep = 120;
constexpr int kRulerLabelRise = 12;    // label top above the window's bottom

// Key row: the picture bar, the marker row inside it, the hold line.
constexpr int kBarTop = 14;
constexpr int kBarBottom = 30;
constexpr int kBarInset = 2;
constexpr int kRowTop = 16;
constexpr int kHoldLineY = 22;
constexpr int kHoldGap = 8;            // between a marker's time and its hold line
constexpr int kNameIndent = 14;
constexpr int kNameIndentEased = 20;   // room for key 0's ease sign before the name
constexpr int kCursorTop = 5;
constexpr int kCursorBottomGap = 5;
constexpr int kCursorWidth = 2;
constexpr int kCursorLeftmost = 3;

// Markers: 12 x 12 bitmaps, left edge 6 pixels before the key's x.
constexpr int kMarkerSize = 12;
constexpr int kMarkerHalf = 6;
constexpr int kMarkerRightMargin = 14;
// Leftmost marker edge drawn: a million pixels left of the pane is as good as any farther.
constexpr int kFarLeftMarker = -(1 << 20);
constexpr int kEaseSignIndent = 14;
constexpr int kOverlapDistance = 4;
constexpr int kOverlapRingLeft = -6, kOverlapRingTop = 10, kOverlapRingRight = 22, kOverlapRingBottom = 34;
constexpr int kFeedbackTop = 16, kFeedbackBottom = 28;
constexpr int kBlackMarkerBitmap = 120;
constexpr int kRedMarkerBitmap = 125;

// Ease signs by the kind a key's ease code decodes to.
constexpr const char* kEaseSigns[] = {"<>", "<", ">", "="};
constexpr const char* kHoldText = " HOLD ";

// A key's options dialog opens this far above the stage's bottom edge.
constexpr int kOptionsDialogRise = 330;

constexpr int kCursorHorizontalSizing = 9;
constexpr int kShiftKey = 16;

constexpr Color kGrey = RgbColor(0xc0, 0xc0, 0xc0);
constexpr Color kDarkGrey = RgbColor(0x80, 0x80, 0x80);
constexpr Color kBarCyan = RgbColor(0x00, 0xff, 0xff);
constexpr Color kRed = RgbColor(0xff, 0x00, 0x00);
constexpr Color kBlack = RgbColor(0, 0, 0);
constexpr Color kWhite = RgbColor(0xff, 0xff, 0xff);

}  // namespace vd::timeline
