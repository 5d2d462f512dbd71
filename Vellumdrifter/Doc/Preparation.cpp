#include "Vellumdrifter/Doc/Show.h"

#include <cstring>

namespace vd {

// Until pictures load, a show only takes the picture's reference; frames render from the
// prepared picture the show already holds.
void Show::LoadPicture(const FileSpec& file, int pictureIndex, int32_t startTime) {
  if (std::strlen(file.path) < 3) return;
  track.file = file;
  track.file.path[FileSpec::kPathSize - 1] = 0;
}

}  // namespace vd
