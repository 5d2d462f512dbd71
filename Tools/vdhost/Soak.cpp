// The load a host puts on the plug-in over hours, in one process: many render requests that
// alternate between two clips (the second clip's show changed every so often), several
// frame sizes, fields on and off, and now and then a setup request whose editor is closed
// by a helper thread choosing "Quit - DON'T Apply changes". Prints the process's resident
// memory and handle counts as it goes, and writes the frames of the checkpoints to --out.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Tools/vdhost/Commands.h"
#include "Tools/vdhost/HostMemory.h"
#include "Tools/vdhost/Plugin.h"

namespace vdhost {

namespace {

constexpr uint32_t kParameterBlockSize = 4096;
constexpr int kQuitWithoutApplying = 2002;  // the editor's File menu item

bool ReadAll(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty() && out.size() <= kParameterBlockSize;
}

struct Size {
  int width, height;
};

bool ParseSizes(const std::string& text, std::vector<Size>& sizes) {
  std::stringstream list(text);
  for (std::string item; std::getline(list, item, ',');) {
    Size s{};
    if (std::sscanf(item.c_str(), "%dx%d", &s.width, &s.height) != 2 || s.width < 1 || s.height < 1 ||
        s.width > 8192 || s.height > 8192)
      return false;
    sizes.push_back(s);
  }
  return !sizes.empty();
}

// Finds the editor's main window ("Vellumdrifter", shown, of this process) and chooses
// "Quit - DON'T Apply changes" in it, as a user would from the File menu.
struct Closer {
  DWORD process = GetCurrentProcessId();
  HWND found = nullptr;
  volatile LONG posted = 0;
};

BOOL CALLBACK FindEditor(HWND window, LPARAM p) {
  auto* closer = reinterpret_cast<Closer*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char title[64] = {0};
  GetWindowTextA(window, title, sizeof title);
  if (owner == closer->process && IsWindowVisible(window) && std::string(title) == "Vellumdrifter") {
    closer->found = window;
    return FALSE;
  }
  return TRUE;
}

DWORD WINAPI CloseEditorSoon(void* p) {
  auto* closer = static_cast<Closer*>(p);
  for (int tries = 0; tries < 600 && !closer->posted; ++tries) {
    Sleep(50);
    closer->found = nullptr;
    EnumWindows(FindEditor, LPARAM(closer));
    if (closer->found) {
      Sleep(300);  // let it paint once, as it would in front of a user
      PostMessageA(closer->found, WM_COMMAND, kQuitWithoutApplying, 0);
      closer->posted = 1;
    }
  }
  return 0;
}

struct Clip {
  uint32_t record = 0;
  uint32_t parameters = 0;
};

Clip MakeClip(const HostMemory& memory, const std::vector<uint8_t>& show) {
  Clip c;
  c.record = memory.NewHandle(layout::kRecordSize);
  c.parameters = memory.NewHandle(kParameterBlockSize);
  if (!c.record || !c.parameters) return Clip{};
  std::copy(show.begin(), show.end(), memory.Block(c.parameters));
  Put32(memory.Block(c.record) + layout::kParameterHandle, c.parameters);
  return c;
}

// Wine answers neither the process's handle count nor its GDI and USER object counts. A fresh
// kernel handle takes the lowest free slot, so its number grows with a leak; GDI objects are
// counted by asking every 16-bit handle number whether it is one (a number without its
// generation still names the object), and windows by walking this process's windows.
unsigned long NextKernelHandle() {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  unsigned long value = (unsigned long)(uintptr_t(event));
  if (event) CloseHandle(event);
  return value;
}

unsigned long LiveGdiObjects() {
  unsigned long count = 0;
  for (uintptr_t h = 1; h <= 0xFFFF; ++h)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0) ++count;
  return count;
}

BOOL CALLBACK CountChild(HWND, LPARAM p) {
  ++*reinterpret_cast<unsigned long*>(p);
  return TRUE;
}

BOOL CALLBACK CountOwnWindows(HWND window, LPARAM p) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == GetCurrentProcessId()) {
    ++*reinterpret_cast<unsigned long*>(p);
    EnumChildWindows(window, CountChild, p);
  }
  return TRUE;
}

unsigned long LiveWindows() {
  unsigned long count = 0;
  EnumWindows(CountOwnWindows, LPARAM(&count));
  return count;
}

void PrintUse(int request) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  std::printf("use %d working-set-kb %lu next-handle %lu gdi-objects %lu windows %lu\n", request,
              (unsigned long)(counters.WorkingSetSize / 1024), NextKernelHandle(), LiveGdiObjects(), LiveWindows());
  std::fflush(stdout);
}

}  // namespace

int RunSoak(const Options& options) {
  int64_t requests = 0, total = 0, changeEvery = 0, setupEvery = 0, checkEvery = 0, useEvery = 0;
  std::vector<uint8_t> showA, showB, showB2;
  std::vector<Size> sizes;
  bool ok = options.Int("requests", 20000, requests) && options.Int("total", 300, total) &&
            options.Int("change-every", 500, changeEvery) && options.Int("setup-every", 5000, setupEvery) &&
            options.Int("checkpoint-every", 2000, checkEvery) && options.Int("use-every", 600, useEvery) &&
            ParseSizes(options.Text("sizes", "720x486,360x243,1920x1080"), sizes) && options.Has("out") &&
            requests > 0 && total > 1 && changeEvery > 0 && checkEvery > 0 && useEvery > 0;
  if (!ok || !ReadAll(options.Text("record"), showA) || !ReadAll(options.Text("record2"), showB) ||
      !ReadAll(options.Text("record2-changed"), showB2)) {
    std::fprintf(stderr, "vdhost soak: needs --record, --record2, --record2-changed (show blocks) and --out\n");
    return 1;
  }
  HostMemory memory;
  Plugin plugin;
  std::string error;
  if (!memory.Open(error) || !plugin.Load(options.Text("plugin"), error)) {
    std::fprintf(stderr, "vdhost: %s\n", error.c_str());
    return 2;
  }
  Clip clips[2] = {MakeClip(memory, showA), MakeClip(memory, showB)};
  size_t largest = 0;
  for (const Size& s : sizes) largest = std::max(largest, size_t(s.width) * 4 * size_t(s.height));
  std::vector<uint8_t> frame(largest);
  uint32_t map = memory.NewHandle(layout::kPixelMapSize);
  if (!clips[0].record || !clips[1].record || !map) return 3;
  std::ofstream out(options.Text("out"), std::ios::binary | std::ios::trunc);
  size_t written = 0;

  PrintUse(0);
  for (int64_t i = 0; i < requests; ++i) {
    if (setupEvery > 0 && i > 0 && i % setupEvery == 0) {
      Closer closer;
      HANDLE helper = CreateThread(nullptr, 0, CloseEditorSoon, &closer, 0, nullptr);
      Put32(memory.Block(clips[0].record) + layout::kTotal, uint32_t(total));
      Put16(memory.Block(clips[0].record) + layout::kFrameRate, 30);
      int32_t result = plugin.Call(1, clips[0].record);
      closer.posted = 1;
      if (helper) {
        WaitForSingleObject(helper, INFINITE);
        CloseHandle(helper);
      }
      std::printf("setup %lld result %d\n", (long long)i, int(result));
    }
    // The second clip's show changes every changeEvery requests, as a user editing it would.
    if (i % changeEvery == 0) {
      const std::vector<uint8_t>& show = (i / changeEvery) % 2 ? showB2 : showB;
      std::fill(memory.Block(clips[1].parameters), memory.Block(clips[1].parameters) + kParameterBlockSize, 0);
      std::copy(show.begin(), show.end(), memory.Block(clips[1].parameters));
    }
    const int clip = int(i % 2);
    const Size size = sizes[size_t((i / 2) % int64_t(sizes.size()))];
    const bool fields = (i / 6) % 2 == 1;
    const int32_t part = int32_t((i * 7) % total);
    const int16_t rate = fields ? 60 : 30;
    uint8_t* record = memory.Block(clips[clip].record);
    Put32(record + layout::kPart, uint32_t(part));
    Put32(record + layout::kTotal, uint32_t(total));
    Put16(record + layout::kFrameRate, uint16_t(rate));
    uint8_t* pixelMap = memory.Block(map);
    Put32(pixelMap + layout::kBounds + 0, 0);
    Put32(pixelMap + layout::kBounds + 4, 0);
    Put32(pixelMap + layout::kBounds + 8, uint32_t(size.width));
    Put32(pixelMap + layout::kBounds + 12, uint32_t(size.height));
    Put32(pixelMap + layout::kRowBytes, uint32_t(size.width * 4));
    Put32(pixelMap + layout::kBaseAddress, uint32_t(uintptr_t(frame.data())));
    Put32(record + layout::kDestination, map);
    int32_t result = plugin.Call(0, clips[clip].record);
    if (result != 0) std::printf("request %lld: result %d\n", (long long)i, int(result));
    if (i % checkEvery == checkEvery - 1 || i == requests - 1) {
      const size_t bytes = size_t(size.width) * 4 * size_t(size.height);
      const char* which = clip == 0 ? "record" : (i / changeEvery) % 2 ? "record2-changed" : "record2";
      std::printf("checkpoint %lld show %s width %d height %d part %d total %lld rate %d offset %zu\n", (long long)i,
                  which, size.width, size.height, int(part), (long long)total, int(rate), written);
      out.write(reinterpret_cast<const char*>(frame.data()), std::streamsize(bytes));
      written += bytes;
    }
    if ((i + 1) % useEvery == 0) PrintUse(int(i + 1));
  }
  plugin.Unload();
  PrintUse(int(requests));
  return out.good() ? 0 : 3;
}

}  // namespace vdhost
