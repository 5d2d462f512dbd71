// A host of our own for the native build, the command-line tool and the tests: plain
// memory blocks at 32-bit addresses of a private address space, handles with master
// pointers like the real host's, and helpers that lay out request records byte by byte.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Vellumdrifter/Edit/HostRequest.h"

namespace vd {

class MemoryHost : public HostServices {
 public:
  uint32_t NewHandle(uint32_t size) override;
  void LockHandle(uint32_t handle) override { ++locks_; }
  void UnlockHandle(uint32_t handle) override { ++unlocks_; }
  uint8_t* Address(uint32_t address, size_t bytes) override;

  // A zeroed block; returns its address.
  uint32_t Allocate(uint32_t size);
  // A handle whose block holds a copy of bytes (padded with zeros to at least size).
  uint32_t HandleWith(const std::vector<uint8_t>& bytes, uint32_t size);

  // The request record (and, for rendering, a destination pixel map of width × height
  // with the given rowBytes; a negative rowBytes puts the base address at the last row).
  struct Request {
    uint32_t record = 0;       // handle of the request record
    uint32_t destination = 0;  // address of the first destination row
    uint32_t frameBlock = 0;   // address of the destination memory
    size_t frameBytes = 0;
  };
  Request MakeRequest(uint32_t parameterHandle, int width, int height, int32_t rowBytes, int32_t part, int32_t total,
                      int16_t frameRate);
  uint32_t ParameterHandle(const Request& request);

  int Locks() const { return locks_; }
  int Unlocks() const { return unlocks_; }
  int HandlesMade() const { return handlesMade_; }

 private:
  struct Chunk {
    std::unique_ptr<uint8_t[]> data;
    uint32_t size;
  };
  std::map<uint32_t, Chunk> blocks_;
  uint32_t next_ = 0x10000;
  int locks_ = 0, unlocks_ = 0, handlesMade_ = 0;
};

}  // namespace vd
