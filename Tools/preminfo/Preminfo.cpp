// Plain heap handles for the test host. A handle is the address of a 4-byte master pointer
// that holds the address of the block; the cell behind it also keeps the block's size and
// how many locks are outstanding, so the test host can check the plug-in's bracketing.
#include <cstdint>
#include <cstdlib>

namespace {

struct HandleCell {
  uint8_t* block;  // the master pointer: must stay the first member
  uint32_t size;
  int32_t locks;
};
static_assert(sizeof(uint8_t*) == 4, "handles are 32-bit addresses");

HandleCell* CellOf(uint32_t handle) { return reinterpret_cast<HandleCell*>(uintptr_t(handle)); }

}  // namespace

extern "C" {

// Ordinal 378: a new zero-filled block of `size` bytes; 0 when memory runs out.
uint32_t PremNewHandle(uint32_t size) {
  auto* cell = static_cast<HandleCell*>(std::calloc(1, sizeof(HandleCell)));
  if (!cell) return 0;
  cell->block = static_cast<uint8_t*>(std::calloc(size ? size : 1, 1));
  if (!cell->block) {
    std::free(cell);
    return 0;
  }
  cell->size = size;
  return uint32_t(uintptr_t(&cell->block));
}

// Ordinals 287 and 291. The blocks never move, so locking only counts.
void PremLockHandle(uint32_t handle) {
  if (handle) ++CellOf(handle)->locks;
}
void PremUnlockHandle(uint32_t handle) {
  if (handle) --CellOf(handle)->locks;
}

uint32_t PremHandleSize(uint32_t handle) { return handle ? CellOf(handle)->size : 0; }
int32_t PremLockCount(uint32_t handle) { return handle ? CellOf(handle)->locks : 0; }

}  // extern "C"
