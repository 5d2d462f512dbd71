// Documents the product hands to the system's own viewer for their kind, such as the help
// page, which the system's browser shows.
#pragma once

#include <string>
#include <vector>

namespace vd {

class WindowBase;

// False when the system has no viewer for it or the file is not there.
bool OpenDocument(const WindowBase* owner, const char* path);

// Native backend only: the documents asked for, in order (the native build opens none).
namespace headless {
std::vector<std::string>& OpenedDocuments();
}

}  // namespace vd
