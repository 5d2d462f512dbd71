#include "Common/CrossPlatform/Documents.h"
#include "Common/CrossPlatform/native/HeadlessDocuments.h"

#include <sys/stat.h>

namespace vd {

namespace headless {
std::vector<std::string>& OpenedDocuments() {
  static std::vector<std::string> opened;
  return opened;
}
}  // namespace headless

// Headless, nothing is shown: the request is kept for tests and answers whether the
// document is there to be shown.
bool OpenDocument(const WindowBase*, const char* path) {
  if (!path) return false;
  headless::OpenedDocuments().push_back(path);
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace vd
