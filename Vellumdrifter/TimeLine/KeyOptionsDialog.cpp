// "Set KeyFrame Options": a key's position, width and rotation typed in, and its ease kind,
// speed and straight path chosen, on a form over the stage.
#include "Vellumdrifter/TimeLine/KeyOptionsDialog.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Common/CrossPlatform/Window.h"
#include "Common/Utilities/FormDialog.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/EditorLink.h"

namespace vd {

namespace {

constexpr const char* kTitle = "Set KeyFrame Options";
constexpr int kFields = 11;
constexpr int kShortFields = 4;
const char* const kSpecifications[kFields] = {
    "Horizontal Position", "Vertical Position", "Width", "Rotation", "@REases|Use Default", "@RIn & Out",
    "@RIn",                "@ROut",             "@RNone", "@SEase Speed", "@CNo Curves",
};
// Value slots by meaning.
enum Field { kCentreX, kCentreY, kWidth, kRoll, kUseDefault, kInOut, kIn, kOut, kNone, kSpeed, kNoCurves };

// The form opens this far left of the reference point, never closer than kMinimumX to the
// stage's left edge.
constexpr int kLeftOfReference = 250;
constexpr int kMinimumX = 8;

// The ease code: thousands the kind (0 the show's default), then an even speed in the low 8
// bits and the lowest bit for a straight path.
constexpr int kKindStep = 1000;
constexpr int kLastKind = 4;
constexpr int32_t kStraightPathBit = 1;
constexpr int32_t kSpeedBits = 0xFF;

// Leading digits as the standard conversion reads them (anything else gives 0), kept inside
// 32 bits when a typed number is longer.
int32_t ReadInteger(const char* text) {
  errno = 0;
  long v = std::strtol(text, nullptr, 10);
  return int32_t(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

bool Filled(const FormSlot& slot) { return slot[0] != 0; }

void PutNumber(FormSlot& slot, int32_t v) { std::snprintf(slot, kFormSlotSize, "%d", int(v)); }

void ShowViewer(int mode) {
  EditorLink* link = RegisteredEditorLink();
  if (WindowBase* viewer = link ? link->ViewerWindow() : nullptr) viewer->Show(mode);
}

}  // namespace

bool KeyOptionsDialog(WindowBase* stage, int referenceX, int referenceY, KeyFrame& key, bool shortForm) {
  FormSlot descriptions[kFields] = {};
  FormSlot values[kFields] = {};
  for (int i = 0; i < kFields; ++i) std::snprintf(descriptions[i], kFormSlotSize, "%s", kSpecifications[i]);

  const int32_t code = TruncToInt32(key.ease);
  const int32_t kind = std::min(TruncToInt32(key.ease * 0.001 + 0.5), int32_t(kLastKind));
  PutNumber(values[kCentreX], TruncToInt32(key.centerX));
  PutNumber(values[kCentreY], TruncToInt32(key.centerY));
  PutNumber(values[kWidth], TruncToInt32(key.width));
  PutNumber(values[kRoll], TruncToInt32(key.roll));
  if (kind >= 0) std::snprintf(values[kUseDefault + kind], kFormSlotSize, "1");
  PutNumber(values[kSpeed], (code % kKindStep) & ~kStraightPathBit);
  if (code & kStraightPathBit) std::snprintf(values[kNoCurves], kFormSlotSize, "1");

  ShowViewer(0);
  const int x = std::max(referenceX - kLeftOfReference, kMinimumX);
  const int result =
      FormDialog(stage, x, referenceY, shortForm ? kShortFields : kFields, descriptions, values, kTitle);
  ShowViewer(1);
  if (result != form_result::kOk) return false;

  key.centerX = float(ReadInteger(values[kCentreX]));
  key.centerY = float(ReadInteger(values[kCentreY]));
  key.width = float(ReadInteger(values[kWidth]));
  key.roll = float(ReadInteger(values[kRoll]));
  // The short form shows no ease fields: the key keeps its code as it was, even one that the
  // form could not give back (a speed above 254, a fraction).
  if (shortForm) return true;
  int32_t base = 0;
  if (Filled(values[kInOut])) {
    base = 1 * kKindStep;
  } else if (Filled(values[kIn])) {
    base = 2 * kKindStep;
  } else if (Filled(values[kOut])) {
    base = 3 * kKindStep;
  } else if (Filled(values[kNone])) {
    base = 4 * kKindStep;
  }
  const int32_t straight = Filled(values[kNoCurves]) ? kStraightPathBit : 0;
  const int32_t speed = (ReadInteger(values[kSpeed]) & ~kStraightPathBit) & kSpeedBits;
  key.ease = float(base + straight + speed);
  return true;
}

}  // namespace vd
