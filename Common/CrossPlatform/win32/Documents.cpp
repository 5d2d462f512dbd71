#include "Common/CrossPlatform/Documents.h"

#include <windows.h>
#include <shellapi.h>

#include "Common/CrossPlatform/Window.h"

namespace vd {

bool OpenDocument(const WindowBase* owner, const char* path) {
  if (!path) return false;
  HWND window = owner ? static_cast<HWND>(owner->Handle()) : nullptr;
  // Values above 32 mean the viewer was started.
  INT_PTR result = reinterpret_cast<INT_PTR>(ShellExecuteA(window, "open", path, nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace vd
