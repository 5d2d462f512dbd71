// Picture preparation: the loaded picture becomes the show's working picture, with its border
// and the show's picture options applied once, so that frames render from ready pixels.
#include <algorithm>
#include <cstring>

#include "Common/CDib/PictureLoading.h"
#include "Common/CDib/PictureOptions.h"
#include "Common/CDib/ScaleWithBorder.h"
#include "Common/CrossPlatform/Cursors.h"
#include "Common/CrossPlatform/Dialogs.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/PictureCache.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {

namespace {

// Per cent of the picture width, worked in single precision: 10 per cent of 1000 pixels is
// 49, as it has always been.
int BorderFor(int32_t borderSize, int pictureWidth) {
  if (borderSize <= 0) return 0;
  return TruncToInt32(float(borderSize) * 0.005f * float(pictureWidth));
}

bool Neutral(int value) { return value >= 49 && value <= 51; }

// The wait cursor for as long as a picture is being prepared, on every way out.
struct WaitCursor {
  WaitCursor() { SetCursorShape(kCursorWait); }
  ~WaitCursor() { SetCursorShape(kCursorArrow); }
};

}  // namespace

void Show::LoadPicture(const FileSpec& file, int pictureIndex, int32_t startTime) {
  if (strnlen(file.path, FileSpec::kPathSize) < 3) return;
  WaitCursor wait;
  PixelBuffer loaded(16, 16, 8);
  lastLoadResult = loaded.LoadFile(file, &altImageFolder, showPicError);
  lastLoadCutShort = lastLoadResult == kLoadedPicture && loaded.cutShort;
  if (lastLoadResult == kLoadFailed) return;

  // The one picture of the show is picture 0 and starts at 0, whatever was asked for.
  pictureCount = std::max(pictureCount, int32_t(1));
  cacheSlotPicture[0] = 0;
  track.file = file;
  track.file.path[FileSpec::kPathSize - 1] = 0;
  SetPictureStart(0, 0);

  const int border = BorderFor(borderSize, loaded.Width());
  int depth = std::min(int(workingDepth), std::max(loaded.BitCount(), 24));
  if (ignoreAlpha) depth = 24;
  const int64_t width = int64_t(loaded.Width()) + 2 * int64_t(border);
  const int64_t height = int64_t(loaded.Height()) + 2 * int64_t(border);
  if (width > PixelBuffer::kMaxSize || height > PixelBuffer::kMaxSize ||
      !preparedPicture.Create(int(width), int(height), depth)) {
    ShowMessage("Not Enough Memory to load Image");
    return;
  }
  ScaleWithBorder(loaded, &preparedPicture, matteColor, border);

  if (preBlur > 0) BlurPicture(preparedPicture);
  if (borderSize < 0) TintPicture(preparedPicture, matteColor);
  const int contrast = contrastBrightness & 255;
  const int brightness = (contrastBrightness >> 8) & 255;
  if (!(Neutral(contrast) && Neutral(brightness)))
    AdjustContrastBrightness(preparedPicture, contrast, brightness);
  if (videoColors) MakeVideoSafe(preparedPicture);

  // A picture with at most one key gets a first key that frames all of it, border included.
  if (track.keyCount <= 1) {
    KeyFrame& first = track.keys[0];
    first.width = float(preparedPicture.Width());
    first.centerX = float(preparedPicture.Width()) * 0.5f;
    first.centerY = float(preparedPicture.Height()) * 0.5f;
    first.roll = first.tiltY = first.tiltX = 0;
  }
  preparedPicture.useRotation = ShouldUseRotation(*this, 0);
  modified = true;
}

}  // namespace vd
