/*
 * Simulates the host's 32-bit memory with zeroed blocks kept in a map ordered by start address. A
 * handle is built from two such blocks, the data and a master pointer to it, and lookups are
 * bounds-checked against the block they land in. Request building uses the same handles, so the
 * request code follows the same path as with a real host.
 */
#include "Vellumdrifter/Edit/MemoryHost.h"

#include <cstring>

#include "Common/CrossPlatform/ByteCursor.h"

namespace vd {

uint32_t MemoryHost::Allocate(uint32_t size) {
  uint32_t address = next_;
  // A zero-sized block still gets one byte of storage, but its recorded size stays 0.
  Chunk b{std::unique_ptr<uint8_t[]>(new uint8_t[size ? size : 1]()), size};
  blocks_.emplace(address, std::move(b));
  // Leave a gap after every block so that a run past its end hits no other block.
  next_ += ((size + 0xFFFFu) & ~0xFFFFu) + 0x10000u;
  return address;
}

uint8_t* MemoryHost::Address(uint32_t address, size_t bytes) {
  if (address == 0) return nullptr;
  // upper_bound finds the first block starting after the address, so the one before it is the only
  // block that can contain it.
  auto it = blocks_.upper_bound(address);
  if (it == blocks_.begin()) return nullptr;
  --it;
  uint64_t offset = uint64_t(address) - it->first;
  if (offset + bytes > it->second.size) return nullptr;
  return it->second.data.get() + offset;
}

uint32_t MemoryHost::NewHandle(uint32_t size) {
  ++handlesMade_;
  uint32_t block = Allocate(size);
  uint32_t master = Allocate(4);
  StoreLE32(Address(master, 4), block);
  return master;
}

uint32_t MemoryHost::HandleWith(const std::vector<uint8_t>& bytes, uint32_t size) {
  uint32_t h = NewHandle(size > bytes.size() ? size : uint32_t(bytes.size()));
  if (!bytes.empty()) std::memcpy(Block(h, bytes.size()), bytes.data(), bytes.size());
  // Undoes the count made by NewHandle, so that HandlesMade leaves out handles built by this
  // helper.
  --handlesMade_;
  return h;
}

MemoryHost::Request MemoryHost::MakeRequest(uint32_t parameterHandle, int width, int height, int32_t rowBytes,
                                            int32_t part, int32_t total, int16_t frameRate) {
  Request q;
  q.record = NewHandle(host_record::kRecordBytes);
  --handlesMade_;
  uint8_t* r = Block(q.record, host_record::kRecordBytes);
  StoreLE32(r + host_record::kParameterHandle, parameterHandle);
  StoreLE32(r + host_record::kPart, uint32_t(part));
  StoreLE32(r + host_record::kTotal, uint32_t(total));
  StoreLE16(r + host_record::kFrameRate, uint16_t(frameRate));

  uint32_t map = NewHandle(host_record::kPixelMapBytes);
  --handlesMade_;
  // r is still valid after the second NewHandle, because each block owns its own heap storage and
  // never moves.
  StoreLE32(r + host_record::kDestination, map);
  uint8_t* m = Block(map, host_record::kPixelMapBytes);
  StoreLE32(m + host_record::kBoundsLeft, 0);
  StoreLE32(m + host_record::kBoundsTop, 0);
  StoreLE32(m + host_record::kBoundsRight, uint32_t(width));
  StoreLE32(m + host_record::kBoundsBottom, uint32_t(height));
  StoreLE32(m + host_record::kRowBytes, uint32_t(rowBytes));
  int64_t stride = rowBytes < 0 ? -int64_t(rowBytes) : rowBytes;
  int64_t rows = height > 0 ? height : 1;
  // One extra row of 4-byte pixels is added, so the last row fits even when the stride is shorter
  // than the width. For 720 x 486 with a stride of 2880 that makes 1402560 bytes.
  int64_t bytes = stride * rows + (width > 0 ? int64_t(width) * 4 : 0);
  q.frameBytes = size_t(bytes);
  q.frameBlock = Allocate(uint32_t(bytes));
  // With a negative rowBytes row 0 is the highest in memory, so the base lies rows - 1 strides in;
  // counting at least one row keeps that from going negative.
  q.destination = rowBytes < 0 ? q.frameBlock + uint32_t(stride * (rows - 1)) : q.frameBlock;
  StoreLE32(m + host_record::kBaseAddress, q.destination);
  return q;
}

uint32_t MemoryHost::ParameterHandle(const Request& request) {
  const uint8_t* r = Block(request.record, host_record::kRecordBytes);
  return r ? LoadLE32(r + host_record::kParameterHandle) : 0;
}

}  // namespace vd
