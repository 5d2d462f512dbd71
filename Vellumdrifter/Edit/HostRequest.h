// The plug-in's boundary with the host: the request record the host passes to xEffect,
// the host's memory-handle services and the lifetime of the process-wide show.
//
// Host memory is addressed with 32-bit values, as the 32-bit host lays it out: a handle is
// the address of a 4-byte master pointer, which holds the address of the block. In the
// plug-in an address is simply a pointer; the native build resolves addresses through a
// table of its own (MemoryHost), so the very same request code runs on both.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vd {

class Show;

// Byte offsets of the host's request record and destination pixel map.
namespace host_record {
constexpr size_t kParameterHandle = 0;
constexpr size_t kDestination = 12;
constexpr size_t kPart = 16;
constexpr size_t kTotal = 20;
constexpr size_t kFrameRate = 72;
constexpr size_t kRecordBytes = 74;

constexpr size_t kBoundsLeft = 0;
constexpr size_t kBoundsTop = 4;
constexpr size_t kBoundsRight = 8;
constexpr size_t kBoundsBottom = 12;
constexpr size_t kRowBytes = 16;
constexpr size_t kBaseAddress = 28;
constexpr size_t kPixelMapBytes = 32;

// Every parameter block the plug-in allocates has this size, and a host-supplied block is
// never read or written beyond it.
constexpr uint32_t kParameterBlockSize = 4096;
}  // namespace host_record

class HostServices {
 public:
  virtual ~HostServices() = default;
  // The three services imported from the host library (ordinals 378, 287, 291).
  virtual uint32_t NewHandle(uint32_t size) = 0;
  virtual void LockHandle(uint32_t handle) = 0;
  virtual void UnlockHandle(uint32_t handle) = 0;
  // The memory at a host address that the caller will touch `bytes` of; null when the
  // address is null (or, natively, not inside a known block).
  virtual uint8_t* Address(uint32_t address, size_t bytes) = 0;

  // The block of a handle: the handle's master pointer dereferenced once.
  uint8_t* Block(uint32_t handle, size_t bytes);
  uint32_t BlockAddress(uint32_t handle);
};

// A host frame rate of 48 or more is a field rate: the host renders fields.
inline bool IsFieldRate(int16_t frameRate) { return frameRate >= 48; }

// The time of a frame in half frames: the clip position mapped onto the show's duration,
// rounded to the nearest half frame (0 for an empty clip).
int32_t HostFrameTime(int32_t part, int32_t total, float showDuration);

// Answers one xEffect call: selector 1 opens the editor, anything else renders a frame.
int32_t HandleEffectRequest(HostServices& host, int32_t selector, uint32_t recordHandle);

// The library's attach and detach: detach destroys the show and ends the runtime.
void LibraryAttach(void* module);
void LibraryDetach();

// The process-wide show, null before the first request.
Show* CurrentShow();
// Starts the runtime and makes the show if they do not exist yet, as every request does;
// the command-line tool uses it to set options before its first frame.
Show* StartShow();

// Stands in for the editor (tests): runs on the show and returns the quit code (0 = apply,
// 1 = leave without applying). With none set a setup request runs the editor window's
// session (RunEditorSession).
using EditorSession = int (*)(Show& show);
void SetEditorSession(EditorSession session);

}  // namespace vd
