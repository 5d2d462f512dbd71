// The show document: one picture seen through a keyframed virtual camera, the render
// options that travel with it, the user's preferences, the undo history and the picture
// buffers. There is one per process; every subsystem works on it directly.
#pragma once

#include <cstdint>

#include "Common/CDib/LoadResult.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CrossPlatform/FileSpec.h"
#include "Vellumdrifter/Doc/AspectModes.h"
#include "Vellumdrifter/Doc/KeyFrame.h"

namespace vd {

constexpr int kMaxKeys = 64;
constexpr int kHistorySize = 32;
constexpr int32_t kEmptyClipboardTime = -9999;

// The frame rates (frames per second × 100) a settings file may ask for before the host
// reports its own: 1 to 120 frames per second.
constexpr int32_t kMinTimeScale = 100;
constexpr int32_t kMaxTimeScale = 12000;

struct PictureTrack {
  FileSpec file;
  int32_t keyCount = 1;
  KeyFrame keys[kMaxKeys];
  // Which key each place holds, so that the undo history finds its key whatever happened to
  // its time or place: an identity moves with its key when keys change places, and a place
  // not in use holds one that no key has had. Never stored in a record.
  uint32_t keyIds[kMaxKeys] = {};
};

// Where an undo entry's key is: its identity and the place it had when the entry was made
// (or last applied), so that undoing puts it back exactly there.
struct HistoryPlace {
  uint32_t keyId = 0;
  int32_t index = 0;
};

// Process-wide values of the show's environment.
extern int32_t timeScale;        // frames per second × 100
extern bool multiProcess;        // render on two threads
extern int32_t multiProcOffset;  // first row offset of the second rendering thread (0 or 1)
extern int32_t currentTime;      // the editor's current time in frames

class Show {
 public:
  Show();
  ~Show() = default;
  Show(const Show&) = delete;
  Show& operator=(const Show&) = delete;

  void Reset();
  void GetKey(int index, KeyFrame& destination, int picture = 0) const;
  void SetKey(int index, const KeyFrame& key, int picture = 0);
  int32_t KeyCount(int picture = 0) const;
  int32_t PictureStart(int picture = 0) const;
  void SetPictureStart(int32_t frames, int picture = 0);
  int PictureAt(int32_t time) const { return 0; }
  void ClearKeyEases();
  int RescaleKeyTimes(int32_t oldDuration, int32_t newDuration);
  void MatchMoves(int picture, int oldWidth, int oldHeight, int newWidth, int newHeight);

  // Picture preparation: loads the file into preparedPicture with the show's options.
  void LoadPicture(const FileSpec& file, int pictureIndex, int32_t startTime);

  // The ease code a key that follows the show's default is stored with.
  float DefaultEaseCode() const;
  void SetAspectMode(int32_t mode);

  // The document: what the show record and a show file hold. Changed through the editing
  // operations (Editing.h), which keep `modified` and `changeTag` up to date.
  PictureTrack track;
  int32_t pictureCount = 0;
  int32_t duration = 1800;        // frames (the clip's length, halved for field rendering)
  int32_t borderSize = 0;
  int32_t matteColor = 0;
  int32_t preBlur = 0;
  int32_t contrastBrightness = 12850;
  FileSpec soundTrack;
  int16_t changeTag = 0;
  bool modified = false;
  FileSpec showFile;              // where the show was last loaded from or saved to

  // Render options: read by the renderer and the preparation, set from the settings, the host
  // request and the option dialogs.
  int32_t aspectMode = kAspect4x3;
  float aspect = 0.75f;           // follows aspectMode (SetAspectMode)
  bool fieldSwap = false;
  bool flopTopField = false;
  bool draftRender = false;
  int32_t blurFrames = 0;
  bool videoColors = true;
  bool alwaysUseRotation = false;
  bool ignoreAlpha = true;
  int32_t workingDepth = 32;

  // Preferences: the user's settings, read at start and written back by the editor.
  int32_t easeType = 0;
  bool rescaleShow = false;
  bool showPicError = true;
  bool autoAddKey = true;
  FileSpec altImageFolder;

  // Editor state: the selection, the clipboard and the undo history.
  int32_t selectedKey = 0;
  KeyFrame clipboardKey;
  KeyFrame history[kHistorySize];
  HistoryPlace historyPlace[kHistorySize];
  uint32_t nextKeyId = 1;  // the next identity a key place is given
  uint32_t NewKeyId() { return nextKeyId++; }
  int32_t historyPosition = -1;
  int32_t undoCount = 0;
  int32_t redoCount = 0;

  // The pictures: the prepared picture and the cache's second buffer, and what loading
  // found (owned by preparation and the picture cache).
  PixelBuffer preparedPicture{16, 16, 8};
  PixelBuffer prefetchPicture{16, 16, 8};
  int32_t cacheSlotPicture[2] = {0, -1};
  int32_t lastLoadResult = kLoadedPicture;
  // The last picture loaded was cut short by the end of its file (PixelBuffer::cutShort).
  bool lastLoadCutShort = false;
  bool jpegAvailable = false;

 private:
  void ReadSettings();
};

// Height ÷ width of the output frame for an aspect mode (7500 → 0.75, 5625 and 5626 → 0.5625).
float AspectOf(int32_t aspectMode);
// The aspect mode of a frame size, as the "AspectMode" setting holds it: 4:3 and 16:9 (within
// rounding) by their codes, any other size by its own height ÷ width × 10000; 0 for no size.
int32_t AspectModeForFrame(int width, int height);

}  // namespace vd
