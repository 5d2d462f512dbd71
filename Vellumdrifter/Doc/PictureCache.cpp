#include "Vellumdrifter/Doc/PictureCache.h"

#include "Vellumdrifter/Doc/Show.h"

namespace vd {

bool EnsurePicture(Show& show, int pictureIndex, bool noPrefetch) {
  if (pictureIndex == show.cacheSlotPicture[0]) return true;
  // A one-picture show always holds its picture; should another index ever be asked for,
  // prepare it afresh and decide the sampler again.
  show.LoadPicture(show.track.file, pictureIndex, 0);
  if (show.lastLoadResult == kLoadFailed) return false;
  show.cacheSlotPicture[0] = pictureIndex;
  show.preparedPicture.useRotation = ShouldUseRotation(show, pictureIndex);
  return true;
}

bool ShouldUseRotation(const Show& show, int pictureIndex) {
  if (show.alwaysUseRotation) return true;
  int n = show.track.keyCount;
  if (n <= 0) return false;
  for (int i = 0; i < n && i < kMaxKeys; ++i) {
    const KeyFrame& k = show.track.keys[i];
    if (k.roll != 0.0f || k.tiltY != 0.0f || k.tiltX != 0.0f) return true;
  }
  return false;
}

}  // namespace vd
