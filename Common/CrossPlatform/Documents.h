// Documents the product hands to the system's own viewer for their kind, such as the help
// page, which the system's browser shows.
#pragma once

namespace vd {

class WindowBase;

// False when the system has no viewer for it or the file is not there.
bool OpenDocument(const WindowBase* owner, const char* path);

}  // namespace vd
