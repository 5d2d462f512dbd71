// The test host's memory: handles from its PREMINFO.dll stand-in, reached by the same
// ordinals the plug-in imports, and the request record laid out byte by byte.
#pragma once

#include <cstdint>
#include <string>

namespace vdhost {

class HostMemory {
 public:
  // Loads PREMINFO.dll (from the test host's folder first); false with a message when
  // the library or one of its ordinals is missing.
  bool Open(std::string& error);

  uint32_t NewHandle(uint32_t size) const;
  // The block behind a handle (its master pointer dereferenced), null for a null handle.
  uint8_t* Block(uint32_t handle) const;
  uint32_t Size(uint32_t handle) const;
  int32_t Locks(uint32_t handle) const;

 private:
  using NewFn = uint32_t (*)(uint32_t);
  using QueryFn = uint32_t (*)(uint32_t);
  NewFn new_ = nullptr;
  QueryFn size_ = nullptr;
  QueryFn locks_ = nullptr;
};

// Offsets of the host's request record and destination pixel map, as the host lays them out.
namespace layout {
constexpr uint32_t kRecordSize = 128;
constexpr uint32_t kParameterHandle = 0;
constexpr uint32_t kDestination = 12;
constexpr uint32_t kPart = 16;
constexpr uint32_t kTotal = 20;
constexpr uint32_t kFrameRate = 72;

constexpr uint32_t kPixelMapSize = 64;
constexpr uint32_t kBounds = 0;  // left, top, right, bottom
constexpr uint32_t kRowBytes = 16;
constexpr uint32_t kBaseAddress = 28;
}  // namespace layout

void Put16(uint8_t* at, uint16_t v);
void Put32(uint8_t* at, uint32_t v);
uint32_t Get32(const uint8_t* at);

}  // namespace vdhost
