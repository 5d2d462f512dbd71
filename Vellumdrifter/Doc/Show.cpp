/*
 * Keeps the show's document and preferences and changes them under a few shared rules.
 * Construction empties the document and then reads the user's settings, some of which go to
 * process-wide variables rather than into the object. Later edits go through index-checked key
 * accessors or through operations that sweep the key array to rescale times, match a new picture
 * size or clear eases. Picture 0 is the one picture known here, so a call naming another does
 * nothing or gives 0.
 */
#include "Vellumdrifter/Doc/Show.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/Utilities/Numbers.h"
#include "Common/JpegDll/JpegAvailable.h"
#include "Common/JpegDll/JpegReader.h"

namespace vd {

int32_t timeScale = 3000;
bool multiProcess = false;
int32_t multiProcOffset = 0;
int32_t currentTime = 0;

// Dropping the remainder by 5 lets neighbouring codes share one shape: 5626 becomes 5625 and gives
// 0.5625.
float AspectOf(int32_t aspectMode) { return float(aspectMode - aspectMode % 5) * 0.0001f; }

// The code is height ÷ width × 10000, rounded: 640 × 480 gives 7500, while 853 × 480 gives 5627,
// near enough to take the 16:9 code.
int32_t AspectModeForFrame(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  int32_t mode = int32_t(std::lround(double(height) * 10000.0 / width));
  if (std::abs(mode - kAspect4x3) <= 10) return kAspect4x3;
  if (std::abs(mode - kAspect16x9) <= 10) return kAspect16x9;
  // The letter-box code names no frame shape: a size of that shape is plain 16:9.
  return mode == kAspectLetterbox ? kAspect16x9 : std::clamp(mode, kMinAspectMode, kMaxAspectMode);
}

Show::Show() {
  InstallJpegReader();
  contrastBrightness = 12850;
  workingDepth = 32;
  altImageFolder.volume = 9991;
  altImageFolder.folderId = 9991;
  clipboardKey.time = kEmptyClipboardTime;
  Reset();
  ReadSettings();
  duration = 1800;
}

// Every value is brought into the range its users rely on as it is read: the settings
// file is outside input, and a row offset or frame rate out of range would reach the
// renderer's row arithmetic.
void Show::ReadSettings() {
  SettingsStore& s = Settings();
  aspectMode = s.GetInt("AspectMode", kAspect4x3);
  if (aspectMode < kMinAspectMode || aspectMode > kMaxAspectMode) aspectMode = kAspect4x3;
  easeType = s.GetInt("EaseType", 0);  // every kind code eases somehow; none is unsafe
  fieldSwap = s.GetSwitch("FieldSwap", false);
  draftRender = s.GetSwitch("DraftRender", false);
  rescaleShow = s.GetSwitch("RescaleShow", false);
  videoColors = s.GetSwitch("VideoColors", true);
  flopTopField = s.GetSwitch("FlopTopField", false);
  alwaysUseRotation = s.GetSwitch("AlwaysUseRotation", false);
  blurFrames = s.GetInt("BlurFrames", 0);  // any value but 0 is on
  matteColor = s.GetInt("MatteColor", 0) & 0x00FFFFFF;
  preBlur = s.GetInt("PreBlur", 0) > 0 ? 1 : 0;
  showPicError = s.GetSwitch("ShowPicError", true);
  autoAddKey = s.GetSwitch("AutoAddKey", true);
  ignoreAlpha = s.GetSwitch("IgnoreAlpha", true);
  altImageFolder.SetPath(s.GetText("AltImageFolder", "").c_str());
  jpegAvailable = JpegAvailable();
  timeScale = s.GetIntInRange("FrameRate", 2997, kMinTimeScale, kMaxTimeScale);
  multiProcess = s.GetSwitch("MultiProcess", false);
  multiProcOffset = s.GetIntInRange("MultiProcOffset", 0, 0, 1);
  aspect = AspectOf(aspectMode);
}

void Show::SetAspectMode(int32_t mode) {
  aspectMode = mode;
  aspect = AspectOf(mode);
}

// Empties the document and the undo history but leaves duration, matteColor, preBlur and the
// preferences as they are.
void Show::Reset() {
  preparedPicture.Create(8, 8, 24);
  std::memset(preparedPicture.Pixels(), 0, preparedPicture.RowBytes() * 8);
  preparedPicture.useRotation = false;
  track.keyCount = 1;
  for (KeyFrame& k : track.keys) k = KeyFrame();
  // nextKeyId is not wound back, so the places get identities that differ from those held before
  // the reset.
  for (uint32_t& id : track.keyIds) id = NewKeyId();
  track.keys[0].centerX = 200.0f;
  track.keys[0].centerY = 200.0f;
  track.keys[0].width = 100.0f;
  track.keys[0].roll = 0;
  track.keys[0].time = 0;
  track.file.Clear();
  lastLoadResult = kLoadedPicture;
  lastLoadCutShort = false;
  changeTag = 0;
  modified = false;
  historyPosition = -1;
  undoCount = 0;
  redoCount = 0;
  pictureCount = 0;
  selectedKey = 0;
  borderSize = 0;
  cacheSlotPicture[0] = 0;
  cacheSlotPicture[1] = -1;
  soundTrack.path[0] = 0;
  showFile.path[0] = 0;
}

void Show::GetKey(int index, KeyFrame& destination, int picture) const {
  if (picture != 0 || index < 0 || index >= kMaxKeys) return;
  destination = track.keys[index];
}

// Replaces the key at index, or adds one when index is at or past keyCount. Adding raises the
// count by just one, so a new key belongs at index keyCount; the caller also keeps the keys in
// time order.
void Show::SetKey(int index, const KeyFrame& key, int picture) {
  if (picture != 0 || index < 0 || index >= kMaxKeys) return;
  track.keys[index] = key;
  if (index >= track.keyCount) {
    // A key added here is a new key to the undo history, whatever the place held before.
    track.keyIds[index] = NewKeyId();
    track.keyCount += 1;
  }
  modified = true;
}

int32_t Show::KeyCount(int picture) const { return picture == 0 ? track.keyCount : 0; }

int32_t Show::PictureStart(int picture) const {
  return picture == 0 ? TruncToInt32(track.keys[0].pictureStart) : 0;
}

void Show::SetPictureStart(int32_t frames, int picture) {
  if (picture == 0) track.keys[0].pictureStart = float(frames);
}

void Show::ClearKeyEases() {
  for (KeyFrame& k : track.keys) k.ease = 0;
}

// Stretches key times in proportion, dropping fractions: from 1800 to 900 frames, a key at 601
// moves to 300. The first key keeps its time. Returns 0 with nothing changed when either duration
// is zero or they differ by less than two frames.
int Show::RescaleKeyTimes(int32_t oldDuration, int32_t newDuration) {
  if (oldDuration == 0 || newDuration == 0) return 0;
  int64_t diff = int64_t(oldDuration) - newDuration;
  if (diff < 2 && diff > -2) return 0;
  double ratio = double(newDuration) / double(oldDuration);
  for (int i = 1; i < track.keyCount && i < kMaxKeys; ++i) {
    track.keys[i].time = TruncToInt32(ratio * double(track.keys[i].time));
  }
  track.keys[0].duration = float(duration);
  return 1;
}

// Keeps the camera on the same part of a picture whose pixel size changed: doubling the width
// doubles centerX and width. Roll and tilt do not depend on size and stay.
void Show::MatchMoves(int picture, int oldWidth, int oldHeight, int newWidth, int newHeight) {
  if (picture != 0 || oldWidth == 0 || oldHeight == 0) return;
  float sx = float(newWidth) / float(oldWidth);
  float sy = float(newHeight) / float(oldHeight);
  for (int i = 0; i < track.keyCount && i < kMaxKeys; ++i) {
    KeyFrame& k = track.keys[i];
    k.centerX *= sx;
    k.width *= sx;
    k.centerY *= sy;
    k.height *= sy;
  }
}

// The kind goes into the thousands and "No Curves" adds one: easeType 2 gives 3000, 18 gives 3001.
// The result is at least 1000, so it cannot be mistaken for the 0 of a key that follows the
// default.
float Show::DefaultEaseCode() const {
  return 1000.0f * float((easeType & 15) + 1) + ((easeType & 16) ? 1.0f : 0.0f);
}

}  // namespace vd
