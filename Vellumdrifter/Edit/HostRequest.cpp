#include "Vellumdrifter/Edit/HostRequest.h"

#include <cmath>
#include <memory>
#include <new>

#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Runtime.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/PictureCache.h"
#include "Vellumdrifter/Doc/Renderer.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Main/EditorWindow.h"

namespace vd {

namespace {

constexpr const char* kApplicationName = "Vellumdrifter";
constexpr int kIconId = 101;
constexpr int kMinimumWidth = 40;

std::unique_ptr<Show> g_show;
void* g_module = nullptr;
EditorSession g_editor = nullptr;

// The record the show was last read from or written as: its change tag and the duration
// stored with it, which reading replaces in the show by the clip's own.
struct RecordSeen {
  int32_t tag = -1;
  int32_t storedDuration = 0;
};
RecordSeen g_seen;

void SeeRecord(const uint8_t* block) {
  g_seen.tag = RecordChangeTag(block, host_record::kParameterBlockSize);
  if (!RecordStoredDuration(block, host_record::kParameterBlockSize, g_seen.storedDuration)) g_seen.tag = -1;
}

struct HostRecord {
  uint32_t parameterHandle = 0;
  uint32_t destination = 0;
  int32_t part = 0;
  int32_t total = 0;
  int16_t frameRate = 0;
};

// Copies the fields out by byte offset, so later changes to r do not reach the host; a new
// parameter handle has to be stored back separately.
bool ReadHostRecord(HostServices& host, uint32_t recordHandle, HostRecord& r) {
  const uint8_t* p = host.Block(recordHandle, host_record::kRecordBytes);
  if (!p) return false;
  r.parameterHandle = LoadLE32(p + host_record::kParameterHandle);
  r.destination = LoadLE32(p + host_record::kDestination);
  r.part = int32_t(LoadLE32(p + host_record::kPart));
  r.total = int32_t(LoadLE32(p + host_record::kTotal));
  r.frameRate = int16_t(LoadLE16(p + host_record::kFrameRate));
  return true;
}

void StoreParameterHandle(HostServices& host, uint32_t recordHandle, uint32_t handle) {
  if (uint8_t* p = host.Block(recordHandle, host_record::kRecordBytes))
    StoreLE32(p + host_record::kParameterHandle, handle);
}

// The allocation does not throw, so g_show can still be null afterwards and callers must test it.
void EnsureRuntime() {
  if (g_show) return;
  StartRuntime(g_module, kApplicationName, kIconId);
  g_show.reset(new (std::nothrow) Show());
}

// Frame rates of 48 and up are field rates: the show runs in frames, half as many.
bool TakeFrameRate(Show& show, const HostRecord& r) {
  bool fields = IsFieldRate(r.frameRate);
  timeScale = fields ? int32_t(r.frameRate) * 50 : int32_t(r.frameRate) * 100;
  show.duration = fields ? r.total / 2 : r.total;
  return fields;
}

// Destination rows at 32-bit host addresses, stepping by the host's rowBytes.
class HostFrameRows : public FrameRows {
 public:
  HostFrameRows(HostServices& host, uint32_t base, int32_t rowBytes) : host_(host), base_(base), rowBytes_(rowBytes) {}
  uint8_t* Row(int i, size_t bytes) override {
    // The product is taken in 64 bits and the sum wraps at 32, so a negative rowBytes steps
    // downwards: base 0x20000 with rowBytes -2880 puts row 1 at 0x1F4C0.
    uint32_t address = base_ + uint32_t(int64_t(i) * rowBytes_);
    return host_.Address(address, bytes);
  }

 private:
  HostServices& host_;
  uint32_t base_;
  int32_t rowBytes_;
};

// Reads the show from a parameter block, locked while it is read, without moving the
// editor's time; false when the block holds no record (the show is unchanged).
bool ReadParameterBlock(HostServices& host, uint32_t handle, Show& show) {
  host.LockHandle(handle);
  bool read = false;
  if (const uint8_t* block = host.Block(handle, host_record::kParameterBlockSize)) {
    read = ReadShowRecord(show, block, host_record::kParameterBlockSize, false) == 1;
    if (read) SeeRecord(block);
  }
  host.UnlockHandle(handle);
  return read;
}

int32_t Setup(HostServices& host, uint32_t recordHandle, HostRecord& r) {
  EnsureRuntime();
  if (!g_show) return 1;
  Show& show = *g_show;
  show.workingDepth = 32;
  TakeFrameRate(show, r);
  if (r.parameterHandle) {
    ReadParameterBlock(host, r.parameterHandle, show);
  } else {
    r.parameterHandle = host.NewHandle(host_record::kParameterBlockSize);
    StoreParameterHandle(host, recordHandle, r.parameterHandle);
    show.Reset();
  }
  int code = g_editor ? g_editor(show) : RunEditorSession(show);
  if (code != 0) {
    // The editing is dropped. The show still carries the block's change tag, so the clip's
    // next frames would come from the discarded edits: go back to what the clip holds, its
    // record or, without one, a new show.
    if (!r.parameterHandle || !ReadParameterBlock(host, r.parameterHandle, show)) show.Reset();
    return 1;
  }
  // The host's next frames come from this show without reading the block again (its tag is
  // the show's): the sampler must be the one a reading of the record would choose, whatever
  // way the editing left the angles (typed into a form, pasted, undone).
  show.preparedPicture.useRotation = ShouldUseRotation(show, 0);
  if (r.parameterHandle) {
    host.LockHandle(r.parameterHandle);
    if (uint8_t* block = host.Block(r.parameterHandle, host_record::kParameterBlockSize)) {
      if (WriteShowRecord(show, block, host_record::kParameterBlockSize) > 0) SeeRecord(block);
    }
    host.UnlockHandle(r.parameterHandle);
  }
  return 0;
}

int32_t Render(HostServices& host, HostRecord& r) {
  const uint8_t* map = host.Block(r.destination, host_record::kPixelMapBytes);
  if (!map) return 0;
  int64_t width = int64_t(int32_t(LoadLE32(map + host_record::kBoundsRight))) -
                  int32_t(LoadLE32(map + host_record::kBoundsLeft));
  int64_t height = int64_t(int32_t(LoadLE32(map + host_record::kBoundsBottom))) -
                   int32_t(LoadLE32(map + host_record::kBoundsTop));
  int32_t rowBytes = int32_t(LoadLE32(map + host_record::kRowBytes));
  uint32_t base = LoadLE32(map + host_record::kBaseAddress);
  if (width < kMinimumWidth) return 0;

  EnsureRuntime();
  if (!g_show) return 0;
  Show& show = *g_show;
  bool fields = TakeFrameRate(show, r);

  if (r.parameterHandle) {
    host.LockHandle(r.parameterHandle);
    if (const uint8_t* block = host.Block(r.parameterHandle, host_record::kParameterBlockSize)) {
      int32_t tag = RecordChangeTag(block, host_record::kParameterBlockSize);
      int32_t stored = show.duration;
      RecordStoredDuration(block, host_record::kParameterBlockSize, stored);
      // Read again for another record, for a block whose stored duration is not the clip's
      // and changed since it was read, and when the show was fitted to another clip length
      // (the block's keys past that length are back in a longer clip). A block already read
      // for this length is not read again on every frame because its duration is not the clip's.
      bool changed = tag != int32_t(show.changeTag) ||
                     TruncToInt32(show.track.keys[0].duration) != show.duration ||
                     (stored != show.duration && !(tag == g_seen.tag && stored == g_seen.storedDuration));
      if (changed && ReadShowRecord(show, block, host_record::kParameterBlockSize, false) == 1) SeeRecord(block);
    }
    host.UnlockHandle(r.parameterHandle);
  } else {
    show.Reset();
  }

  int32_t t2 = HostFrameTime(r.part, r.total, show.track.keys[0].duration);
  if (width > PixelBuffer::kMaxSize || height < 1 || height > PixelBuffer::kMaxSize) return 0;
  HostFrameRows rows(host, base, rowBytes);
  RenderHostFrame(show, rows, int(width), int(height), t2, fields);
  return 0;
}

}  // namespace

int32_t HostFrameTime(int32_t part, int32_t total, float showDuration) {
  if (total == 0) return 0;
  // Frames are doubled into half frames and 0.5 is added before truncation: part 15 of 60 over a
  // duration of 30 gives 15.5, so 15, which is seven and a half frames.
  return TruncToInt32((double(part) / double(total)) * double(showDuration) * 2.0 + 0.5);
}

uint8_t* HostServices::Block(uint32_t handle, size_t bytes) {
  if (!handle) return nullptr;
  const uint8_t* master = Address(handle, 4);
  if (!master) return nullptr;
  return Address(LoadLE32(master), bytes);
}

uint32_t HostServices::BlockAddress(uint32_t handle) {
  const uint8_t* master = handle ? Address(handle, 4) : nullptr;
  return master ? LoadLE32(master) : 0;
}

int32_t HandleEffectRequest(HostServices& host, int32_t selector, uint32_t recordHandle) {
  HostRecord r;
  if (!ReadHostRecord(host, recordHandle, r)) return 0;
  // Only the low 16 bits choose the action, so 0x00010001 also opens the editor.
  if ((selector & 0xFFFF) == 1) return Setup(host, recordHandle, r);
  return Render(host, r);
}

void LibraryAttach(void* module) { g_module = module; }

void LibraryDetach() {
  EndRenderingThread();
  g_seen = RecordSeen();
  if (g_show) {
    g_show.reset();
    EndRuntime();
  }
}

Show* CurrentShow() { return g_show.get(); }

Show* StartShow() {
  EnsureRuntime();
  return g_show.get();
}

void SetEditorSession(EditorSession session) { g_editor = session; }

}  // namespace vd
