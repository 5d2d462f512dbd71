#include <cstring>

#include "Common/CrossPlatform/Dialogs.h"

namespace vd {

// Folders end in a backslash or a drive's colon; a forward slash separates them as well, on
// Windows as on Linux, where it is the only separator.
void FolderOfPath(char* path) {
  if (!path || !path[0]) return;
  size_t keep = 0;
  for (size_t i = std::strlen(path) - 1; i > 0; --i) {
    if (path[i] == '\\' || path[i] == ':' || path[i] == '/') {
      keep = i + 1;
      break;
    }
  }
  path[keep] = 0;
}

}  // namespace vd
