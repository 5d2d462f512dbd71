/*
 * Finds three functions of PREMINFO.dll by ordinal and reaches handle blocks through them. Open
 * must succeed before NewHandle, Size or Locks, which call the stored pointers unchecked. Block
 * needs no library call: it reads the block's address from the memory the handle points to. The
 * byte helpers store numbers lowest byte first at any alignment.
 */
#include "Tools/vdhost/HostMemory.h"

#include <windows.h>

#include "Tools/vdhost/Plugin.h"

namespace vdhost {

namespace {
// Named look-ups of the stand-in (not part of the host library's interface).
constexpr WORD kSizeOrdinal = 1;
constexpr WORD kLocksOrdinal = 2;
constexpr WORD kNewHandleOrdinal = 378;
}  // namespace

bool HostMemory::Open(std::string& error) {
  HMODULE lib = LoadLibraryA((ExeFolder() + "PREMINFO.dll").c_str());
  if (!lib) lib = LoadLibraryA("PREMINFO.dll");
  if (!lib) {
    error = "cannot load PREMINFO.dll";
    return false;
  }
  new_ = ProcAs<NewFn>(GetProcAddress(lib, MAKEINTRESOURCEA(kNewHandleOrdinal)));
  size_ = ProcAs<QueryFn>(GetProcAddress(lib, MAKEINTRESOURCEA(kSizeOrdinal)));
  locks_ = ProcAs<QueryFn>(GetProcAddress(lib, MAKEINTRESOURCEA(kLocksOrdinal)));
  if (!new_ || !size_ || !locks_) {
    error = "PREMINFO.dll lacks the handle services";
    return false;
  }
  return true;
}

uint32_t HostMemory::NewHandle(uint32_t size) const { return new_(size); }

uint8_t* HostMemory::Block(uint32_t handle) const {
  if (!handle) return nullptr;
  // The handle is itself the address of a 32-bit pointer to the block, so both addresses must fit
  // in 32 bits.
  return reinterpret_cast<uint8_t*>(uintptr_t(Get32(reinterpret_cast<const uint8_t*>(uintptr_t(handle)))));
}

uint32_t HostMemory::Size(uint32_t handle) const { return size_(handle); }
int32_t HostMemory::Locks(uint32_t handle) const { return int32_t(locks_(handle)); }

void Put16(uint8_t* at, uint16_t v) {
  at[0] = uint8_t(v);
  at[1] = uint8_t(v >> 8);
}
// 0x01020304 is stored as 04 03 02 01, which Get32 turns back.
void Put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}
uint32_t Get32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

}  // namespace vdhost
