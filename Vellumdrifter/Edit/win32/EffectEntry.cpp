// The one export the host calls, and the host's memory-handle services as the plug-in
// reaches them: imported by ordinal from the host library, addresses taken as pointers.
#include <windows.h>

#include <cstdint>

#include "Vellumdrifter/Edit/HostRequest.h"

// The host library's handle services (ordinals 378, 287 and 291 of PREMINFO.dll; the
// import library names them). One 32-bit argument, C calling convention.
extern "C" {
uint32_t PremNewHandle(uint32_t size);
void PremLockHandle(uint32_t handle);
void PremUnlockHandle(uint32_t handle);
}

namespace {

class PluginHost final : public vd::HostServices {
 public:
  uint32_t NewHandle(uint32_t size) override { return PremNewHandle(size); }
  void LockHandle(uint32_t handle) override { PremLockHandle(handle); }
  void UnlockHandle(uint32_t handle) override { PremUnlockHandle(handle); }
  uint8_t* Address(uint32_t address, size_t) override {
    return reinterpret_cast<uint8_t*>(uintptr_t(address));
  }
};

}  // namespace

extern "C" int32_t xEffect(int32_t selector, void* record) {
  static_assert(sizeof(void*) == 4, "the host hands the plug-in 32-bit addresses");
  PluginHost services;
  return vd::HandleEffectRequest(services, selector, uint32_t(uintptr_t(record)));
}
