/*
 * Loads a library, finds its xEffect export and passes calls on to it. Load must succeed before
 * Call, which uses the entry point unchecked. Unload clears both pointers, so a second one does
 * nothing.
 */
#include "Tools/vdhost/Plugin.h"

#include <windows.h>

namespace vdhost {

std::string ExeFolder() {
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  // A result of MAX_PATH means the path was cut off. The empty string then leaves callers with a
  // bare file name.
  if (n == 0 || n >= MAX_PATH) return std::string();
  std::string p(buf, n);
  size_t slash = p.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

bool Plugin::Load(const std::string& path, std::string& error) {
  std::string file = path.empty() ? ExeFolder() + "Vellumdrifter.dll" : path;
  HMODULE module = LoadLibraryA(file.c_str());
  if (!module) {
    error = "cannot load " + file + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  entry_ = ProcAs<EntryFn>(GetProcAddress(module, "xEffect"));
  if (!entry_) {
    FreeLibrary(module);
    error = file + " has no xEffect";
    return false;
  }
  // Stored only once xEffect is found, as the failing path has already freed the library.
  module_ = module;
  return true;
}

int32_t Plugin::Call(int32_t selector, uint32_t recordHandle) const {
  return entry_(selector, reinterpret_cast<void*>(uintptr_t(recordHandle)));
}

void Plugin::Unload() {
  if (module_) FreeLibrary(static_cast<HMODULE>(module_));
  module_ = nullptr;
  entry_ = nullptr;
}

}  // namespace vdhost
