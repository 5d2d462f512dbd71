// What loading a picture file answers (PixelBuffer::LoadFile), kept by the show as the
// result of its last load.
#pragma once

namespace vd {

enum LoadResult {
  kLoadFailed = 0,       // nothing usable was loaded (the user was told why)
  kLoadedPicture = 1,    // the picture was loaded
  kLoadedPlaceholder = 2 // the placeholder was loaded in its place
};

}  // namespace vd
