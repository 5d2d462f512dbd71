// The plug-in as the host holds it: the loaded library and its one entry point.
#pragma once

#include <cstdint>
#include <string>

namespace vdhost {

class Plugin {
 public:
  // Loads the plug-in (default: Vellumdrifter.dll next to the test host).
  bool Load(const std::string& path, std::string& error);
  int32_t Call(int32_t selector, uint32_t recordHandle) const;
  // Unloads the library, so that its detach runs before the host exits.
  void Unload();
  void* Module() const { return module_; }

 private:
  using EntryFn = int32_t (*)(int32_t, void*);
  void* module_ = nullptr;
  EntryFn entry_ = nullptr;
};

std::string ExeFolder();

// An entry point found by name or ordinal, as the function type it is called with.
template <typename Fn, typename Proc>
Fn ProcAs(Proc proc) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

}  // namespace vdhost
