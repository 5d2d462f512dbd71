// Render and setup requests exactly as a host makes them: a record and a pixel map in
// handle blocks, the parameter block in a handle of its own, and xEffect called with the
// record's handle.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "Tools/vdhost/Commands.h"
#include "Tools/vdhost/HostMemory.h"
#include "Tools/vdhost/Plugin.h"

namespace vdhost {

namespace {

// The least size of the block: a 600-byte record file gets 4096 bytes, one of 5000 bytes gets
// 5000.
constexpr uint32_t kParameterBlockSize = 4096;
// Bytes before and after the destination that the plug-in must leave alone.
constexpr size_t kGuardBytes = 256;
// Put into both guard areas before each request; a guard byte with another value afterwards shows
// a write outside the frame.
constexpr uint8_t kGuardValue = 0xEE;

// Reads the raw bytes, white space included. An empty file succeeds with an empty vector.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// A failed open leaves the stream in a failed state, so the one result covers opening and writing.
// With no bytes and append false it just empties or creates the file.
bool WriteFile(const std::string& path, const uint8_t* data, size_t size, bool append) {
  std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return bool(out);
}

// The request record of one clip, with its parameter block when --record names a show.
struct Clip {
  uint32_t record = 0;
  // The handle made here, 0 without --record. SaveParameters compares it with the record's handle
  // to tell whether the plug-in kept it.
  uint32_t parameters = 0;
};

// Returns 0, or exit code 3 when a handle or the record file cannot be had.
int MakeClip(const HostMemory& memory, const Options& options, Clip& clip) {
  clip.record = memory.NewHandle(layout::kRecordSize);
  if (!clip.record) return 3;
  if (options.Has("record")) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(options.Text("record"), bytes)) {
      std::fprintf(stderr, "vdhost: cannot read %s\n", options.Text("record").c_str());
      return 3;
    }
    uint32_t size = bytes.size() > kParameterBlockSize ? uint32_t(bytes.size()) : kParameterBlockSize;
    clip.parameters = memory.NewHandle(size);
    if (!clip.parameters) return 3;
    std::copy(bytes.begin(), bytes.end(), memory.Block(clip.parameters));
  }
  // Written without --record too, so the plug-in then finds a null parameter handle.
  Put32(memory.Block(clip.record) + layout::kParameterHandle, clip.parameters);
  return 0;
}

// Returns false when either option is not a number. Larger values keep their low 32 or 16 bits,
// and negative ones go in as two's complement: a rate of -1 is stored as FF FF.
bool ClipTiming(const Options& options, uint8_t* record) {
  int64_t total = 0, rate = 0;
  if (!options.Int("total", 300, total) || !options.Int("rate", 30, rate)) return false;
  Put32(record + layout::kTotal, uint32_t(int32_t(total)));
  Put16(record + layout::kFrameRate, uint16_t(int16_t(rate)));
  return true;
}

// Writes the clip's parameter block (whichever handle the record holds now) to --record-out.
int SaveParameters(const HostMemory& memory, const Options& options, const Clip& clip) {
  // Read back from the record, since the plug-in may have put another handle there during the
  // call.
  uint32_t handle = Get32(memory.Block(clip.record) + layout::kParameterHandle);
  std::printf("parameter handle %s, %u bytes, %d locks outstanding\n",
              handle == 0 ? "none" : handle == clip.parameters ? "kept" : "new",
              unsigned(memory.Size(handle)), int(memory.Locks(handle)));
  if (!options.Has("record-out") || handle == 0) return 0;
  if (!WriteFile(options.Text("record-out"), memory.Block(handle), memory.Size(handle), false)) {
    std::fprintf(stderr, "vdhost: cannot write %s\n", options.Text("record-out").c_str());
    return 3;
  }
  return 0;
}

// The memory opens first because the plug-in imports from PREMINFO.dll, and Windows then resolves
// those imports to the copy already loaded.
int OpenHost(HostMemory& memory, Plugin& plugin, const Options& options) {
  std::string error;
  if (!memory.Open(error) || !plugin.Load(options.Text("plugin"), error)) {
    std::fprintf(stderr, "vdhost: %s\n", error.c_str());
    return 2;
  }
  return 0;
}

}  // namespace

// Builds the record and pixel map once, then reuses them for each request; only the part number is
// rewritten. Whatever the plug-in leaves in the record, such as a new parameter handle, carries
// over to the next request.
int RunRender(const Options& options) {
  int64_t width = 0, height = 0, left = 0, top = 0, rowBytes = 0, repeat = 1, selector = 0, fill = 0;
  std::vector<int64_t> parts;
  // The && chain runs left to right, so width is already parsed when it serves as the default row
  // size: 640 gives 2560 bytes.
  bool ok = options.Int("width", 0, width) && options.Int("height", 0, height) &&
            options.Int("left", 0, left) && options.Int("top", 0, top) &&
            options.Int("rowbytes", width * 4, rowBytes) && options.Int("repeat", 1, repeat) &&
            options.Int("selector", 0, selector) && options.Int("fill", 0, fill) &&
            options.IntList("part", 0, parts);
  int64_t stride = rowBytes < 0 ? -rowBytes : rowBytes;
  // A row may take up to 16 MiB and a whole frame up to 256 MiB.
  if (!ok || !options.Has("width") || !options.Has("height") || !options.Has("out") || width < 0 ||
      height < 0 || stride > (int64_t(1) << 24) || repeat < 1 || stride * height > (int64_t(1) << 28)) {
    std::fprintf(stderr, "vdhost render: needs --width, --height and --out with sensible values\n");
    return 1;
  }

  HostMemory memory;
  Plugin plugin;
  if (int rc = OpenHost(memory, plugin, options)) return rc;
  Clip clip;
  if (int rc = MakeClip(memory, options, clip)) return rc;
  uint8_t* record = memory.Block(clip.record);
  if (!ClipTiming(options, record)) return 1;

  // A negative rowBytes lays the rows out bottom-up: the first row is the last in memory.
  size_t frameBytes = size_t(stride * height);
  std::vector<uint8_t> frameMemory(kGuardBytes + frameBytes + kGuardBytes);
  // The frame lies between the two guard areas, so its start is kGuardBytes into the buffer.
  uint8_t* frame = frameMemory.data() + kGuardBytes;
  uint32_t map = memory.NewHandle(layout::kPixelMapSize);
  uint8_t* pixelMap = memory.Block(map);
  Put32(pixelMap + layout::kBounds + 0, uint32_t(int32_t(left)));
  Put32(pixelMap + layout::kBounds + 4, uint32_t(int32_t(top)));
  // Right and bottom are exclusive edges: left 10 and width 640 give 650.
  Put32(pixelMap + layout::kBounds + 8, uint32_t(int32_t(left + width)));
  Put32(pixelMap + layout::kBounds + 12, uint32_t(int32_t(top + height)));
  Put32(pixelMap + layout::kRowBytes, uint32_t(int32_t(rowBytes)));
  // For 480 rows at -2560 bytes the first row starts 479 * 2560 = 1226240 bytes into the frame.
  // With no rows the address stays at the start of the frame.
  uint8_t* firstRow = frame + (rowBytes < 0 && height > 0 ? (height - 1) * stride : 0);
  // The field holds 32 bits, so the buffer's address must fit in them.
  Put32(pixelMap + layout::kBaseAddress, uint32_t(uintptr_t(firstRow)));
  Put32(record + layout::kDestination, map);

  std::string out = options.Text("out");
  // Empties the output before the loop appends to it, and stops before the first request if the
  // path cannot be written.
  if (!WriteFile(out, nullptr, 0, false)) return 3;
  int request = 0;
  // Repeats stay together: parts 0,5 with a repeat of 2 run as 0, 0, 5, 5.
  for (int64_t part : parts) {
    for (int64_t r = 0; r < repeat; ++r) {
      // The whole buffer gets the guard value and the frame is then filled again, so pixels the
      // plug-in leaves alone show the fill value and not the previous frame.
      std::fill(frameMemory.begin(), frameMemory.end(), kGuardValue);
      std::fill(frame, frame + frameBytes, uint8_t(fill));
      Put32(record + layout::kPart, uint32_t(int32_t(part)));
      int32_t result = plugin.Call(int32_t(selector), clip.record);
      std::printf("request %d part %lld: result %d\n", request++, (long long)part, int(result));
      for (size_t i = 0; i < kGuardBytes; ++i) {
        // One index walks both guards, the one before the frame and the one behind it.
        if (frameMemory[i] != kGuardValue || frame[frameBytes + i] != kGuardValue) {
          std::fprintf(stderr, "vdhost: the plug-in wrote outside the destination\n");
          return 4;
        }
      }
      // Rows go out in memory order with their padding, so a bottom-up frame is written last row
      // first.
      if (!WriteFile(out, frame, frameBytes, true)) return 3;
    }
  }
  // Saved before Unload, which runs the library's detach code.
  int rc = SaveParameters(memory, options, clip);
  plugin.Unload();
  return rc;
}

// Takes the same path as RunRender for a single call, but with no pixel map: the record's
// destination field is not filled in here.
int RunSetup(const Options& options) {
  int64_t selector = 1;
  if (!options.Int("selector", 1, selector)) return 1;
  HostMemory memory;
  Plugin plugin;
  if (int rc = OpenHost(memory, plugin, options)) return rc;
  Clip clip;
  if (int rc = MakeClip(memory, options, clip)) return rc;
  if (!ClipTiming(options, memory.Block(clip.record))) return 1;
  int32_t result = plugin.Call(int32_t(selector), clip.record);
  std::printf("setup: result %d\n", int(result));
  int rc = SaveParameters(memory, options, clip);
  plugin.Unload();
  return rc;
}

}  // namespace vdhost
