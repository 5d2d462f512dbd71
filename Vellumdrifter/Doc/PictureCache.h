// Which picture each of the show's two buffers holds, and whether a move needs the
// rotating sampler.
#pragma once

namespace vd {

class Show;

bool EnsurePicture(Show& show, int pictureIndex, bool noPrefetch);
bool ShouldUseRotation(const Show& show, int pictureIndex);

}  // namespace vd
