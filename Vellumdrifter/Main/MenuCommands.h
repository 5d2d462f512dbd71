// The menu commands by number, as the menu bar and the keys send them.
#pragma once

#include <cstdint>

namespace vd::menu_command {
// The menu table in MenuBar.cpp writes these numbers out as literals, so a number changed here has
// to be changed there too.
constexpr int32_t kShowCameraPath = 1000;
constexpr int32_t kAutoAddKeys = 1001;
constexpr int32_t kAutoRescale = 1002;
constexpr int32_t kSlowInOut = 1003;
constexpr int32_t kSlowIn = 1004;
constexpr int32_t kSlowOut = 1005;
constexpr int32_t kNoSlows = 1006;
constexpr int32_t kNoCurves = 1007;
// 1008 is not free: kViewerShapeCommand in OptionsDialogs.h uses it.
constexpr int32_t kLoadPicture = 1010;
constexpr int32_t kHelpContents = 1020;
constexpr int32_t kUniformSpeed = 1022;
constexpr int32_t kDeleteAllKeys = 1024;
constexpr int32_t kPrepPicture = 1025;
constexpr int32_t kAbout = 1026;
constexpr int32_t kAspect4x3 = 1030;
constexpr int32_t kAspect16x9 = 1031;
constexpr int32_t kLetterBox = 1032;
constexpr int32_t kDraftQuality = 1033;
constexpr int32_t kMultipleProcessors = 1034;
constexpr int32_t kMotionBlur = 1035;
constexpr int32_t kAdvancedOptions = 1036;
// Has no row in the menu table; in the key table, Ctrl+T sends it, and only as a character
// message.
constexpr int32_t kMakeStill = 1037;
constexpr int32_t kShowTvSafe = 1040;
constexpr int32_t kCenterPicture = 1041;
constexpr int32_t kStageZoomIn = 1042;
constexpr int32_t kStageZoomOut = 1043;
constexpr int32_t kEnlargeTimeline = 1044;
constexpr int32_t kContractTimeline = 1045;
constexpr int32_t kApplyAndClose = 2001;
constexpr int32_t kQuitWithoutApplying = 2002;
constexpr int32_t kSaveShow = 2003;
constexpr int32_t kLoadShow = 2004;
constexpr int32_t kNewShow = 2005;
// The six editing commands start greyed in the menu, yet the key table still returns them for
// their shortcuts.
constexpr int32_t kCopy = 9000;
constexpr int32_t kCut = 9001;
constexpr int32_t kPaste = 9002;
constexpr int32_t kDelete = 9003;
constexpr int32_t kUndo = 9004;
constexpr int32_t kRedo = 9005;
}  // namespace vd::menu_command
