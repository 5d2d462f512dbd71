// vellumdrifter-edit.exe: the plug-in's editor on a show file, without the video host. It
// loads Vellumdrifter.dll beside it as a host does, hands it a clip whose parameter block
// holds the show, makes the setup request, and writes the applied show back to the file.
#include <windows.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/FileSpec.h"
#include "Common/CrossPlatform/Runtime.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/CrossPlatform/StandardDialogs.h"
#include "Common/CDib/LoadResult.h"
#include "Tools/vdhost/HostMemory.h"
#include "Tools/vdhost/Plugin.h"
#include "Tools/vellumdrifter-edit/EditArguments.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Edit/HostRequest.h"

namespace {

using vdhost::HostMemory;
using vdhost::Plugin;
namespace layout = vdhost::layout;

constexpr char kName[] = "vellumdrifter-edit";
// The host's block for a clip's parameters, as large as the plug-in writes.
constexpr uint32_t kParameterBlockSize = 4096;
constexpr int kSetupSelector = 1;
constexpr char kShowFilter[] = "Vellumdrifter Files (*.vdx)|*.vdx|All Files (*.*)|*.*|";

int Fail(int code, const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", kName, line.c_str());
  return code;
}

bool IsRegularFile(const std::string& path, bool& exists) {
  DWORD a = GetFileAttributesA(path.c_str());
  exists = a != INVALID_FILE_ATTRIBUTES;
  return exists && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // One byte past the largest show file is enough to tell that a file is not one.
  out.resize(vd::show_record::kShowFileReadLimit + 1);
  in.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()));
  out.resize(size_t(in.gcount()));
  return !in.bad();
}

// A path the show keeps: a Unix one (from `vellumdrifter edit`) stays as it is, so that the
// native tool opens the same file; a relative one becomes whole.
std::string WholePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[MAX_PATH];
  DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, buf, nullptr);
  return n > 0 && n < MAX_PATH ? std::string(buf, n) : path;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

// The show file as written: the record and its 4 filler bytes, under a passing name first, so
// that a failed write never leaves the user's show half-written.
bool WriteShow(const std::string& path, const uint8_t* record, uint32_t size, std::string& error) {
  std::string passing = path + ".writing~";
  {
    std::ofstream out(passing, std::ios::binary | std::ios::trunc);
    static const char filler[4] = {0, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(record), std::streamsize(size - 4));
    out.write(filler, 4);
    out.flush();
    if (!out) {
      out.close();
      DeleteFileA(passing.c_str());
      error = "cannot write " + path;
      return false;
    }
  }
  if (!MoveFileExA(passing.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(passing.c_str());
    error = "cannot write " + path + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  return true;
}

// The record the plug-in left in the block: its size field counts the 4 filler bytes.
bool AppliedRecord(const uint8_t* block, uint32_t& size) {
  if (!block || block[0] != 0x34 || block[1] != 0x12) return false;
  size = vdhost::Get32(block + 4);
  return size >= vd::show_record::kHeaderBytes + 4 && size - 4 <= kParameterBlockSize;
}

// Puts the picture into the show the block holds (or a new one), as Load Picture does. The
// show is read for the clip the editor gets, as the plug-in reads it, so that no key is
// trimmed or its time rescaled on the way.
bool PutPicture(const std::vector<uint8_t>& showBytes, const std::string& picture, int32_t rate, int32_t frames,
                uint8_t* block, std::string& error) {
  const bool fields = vd::IsFieldRate(int16_t(rate));  // fields: the show lasts half the clip
  vd::timeScale = fields ? rate * 50 : rate * 100;
  auto show = std::make_unique<vd::Show>();
  show->duration = fields ? frames / 2 : frames;
  show->showPicError = false;  // a picture that cannot be read is told on one line here
  if (!showBytes.empty()) vd::ReadShowRecord(*show, showBytes.data(), showBytes.size(), false);
  vd::FileSpec file;
  file.SetPath(picture.c_str());
  show->LoadPicture(file, 0, 0);
  if (show->lastLoadResult != vd::kLoadedPicture) {
    error = "cannot read picture " + picture +
            " (BMP, Targa, TIFF, Photoshop, PNG and JPEG pictures are read)";
    return false;
  }
  std::memset(block, 0, kParameterBlockSize);
  if (!vd::WriteShowRecord(*show, block, kParameterBlockSize)) {
    error = "the show does not fit a clip's parameters";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.push_back(argv[i] ? argv[i] : "");
  vdedit::EditArguments args;
  std::string error;
  if (!vdedit::ParseEditArguments(words, args, error)) return Fail(2, error + " (try --help)");
  if (args.help) {
    std::fputs(vdedit::EditUsage("vellumdrifter-edit.exe").c_str(), stdout);
    return 0;
  }

  std::vector<uint8_t> showBytes;
  int32_t storedDuration = 0;
  if (!args.show.empty()) {
    args.show = WholePath(args.show);
    bool exists = false;
    if (IsRegularFile(args.show, exists)) {
      if (!ReadAll(args.show, showBytes)) return Fail(1, "cannot read " + args.show);
      std::string why = vdedit::CheckShowBytes(showBytes, storedDuration);
      if (!why.empty()) return Fail(1, args.show + " " + why);
    } else if (exists) {
      return Fail(1, args.show + " is not a file");
    } else {
      bool folderExists = false;
      IsRegularFile(FolderOf(args.show), folderExists);
      if (!folderExists) return Fail(1, "no folder " + FolderOf(args.show) + " for the new show " + args.show);
    }
  }
  if (!args.picture.empty()) {
    bool exists = false;
    if (!IsRegularFile(args.picture, exists)) return Fail(1, "no picture file " + args.picture);
    args.picture = WholePath(args.picture);
  }

  vd::StartRuntime(GetModuleHandleA(nullptr), "Vellumdrifter", 101);
  // The plug-in writes the settings when its editor closes; this copy must not write over them.
  vd::SetSettingsSavedAtEnd(false);
  if (args.width > 0) {
    vd::Settings().SetInt("AspectMode", vd::AspectModeForFrame(args.width, args.height));
    vd::Settings().Save();
  }

  HostMemory memory;
  Plugin plugin;
  if (!memory.Open(error) || !plugin.Load("", error)) return Fail(1, error);
  const int32_t frames = args.frames > 0 ? args.frames : storedDuration > 0 ? storedDuration : vdedit::kDefaultFrames;
  uint32_t record = memory.NewHandle(layout::kRecordSize);
  uint32_t parameters = 0;
  if (!showBytes.empty() || !args.picture.empty()) {
    parameters = memory.NewHandle(kParameterBlockSize);
    if (!record || !parameters) return Fail(1, "out of memory");
    uint8_t* block = memory.Block(parameters);
    if (!args.picture.empty()) {
      if (!PutPicture(showBytes, args.picture, args.rate, frames, block, error)) return Fail(1, error);
    } else {
      std::memcpy(block, showBytes.data(), std::min<size_t>(showBytes.size(), kParameterBlockSize));
    }
  }
  if (!record) return Fail(1, "out of memory");
  uint8_t* r = memory.Block(record);
  vdhost::Put32(r + layout::kParameterHandle, parameters);
  vdhost::Put32(r + layout::kTotal, uint32_t(frames));
  vdhost::Put16(r + layout::kFrameRate, uint16_t(args.rate));

  const int32_t result = plugin.Call(kSetupSelector, record);
  if (result != 0) {
    plugin.Unload();
    std::printf("not applied: nothing written\n");
    return 0;
  }
  // A clip without parameters got a block of the plug-in's making.
  uint32_t size = 0;
  const uint8_t* applied = memory.Block(vdhost::Get32(r + layout::kParameterHandle));
  if (!AppliedRecord(applied, size)) {
    plugin.Unload();
    return Fail(1, "the editor left no show to write");
  }
  std::vector<uint8_t> out(applied, applied + (size - 4));
  plugin.Unload();

  std::string target = args.show;
  for (;;) {
    if (target.empty()) {
      vd::FileSpec chosen;
      if (!vd::ChooseSaveFile(nullptr, chosen, kShowFilter, ".vdx", nullptr)) {
        return Fail(1, "no show file chosen: the applied show was not written");
      }
      target = chosen.path;
    }
    if (WriteShow(target, out.data(), size, error)) break;
    // The edits are still here: a folder that cannot be written to gets another name. The
    // editor's window is gone by now, so the user is told why the save dialog comes.
    std::fprintf(stderr, "%s: %s\n", kName, error.c_str());
    const std::string told = "The show could not be written to " + target + ". Choose another name for it.";
    vd::ShowMessage(told.c_str());
    target.clear();
  }
  std::printf("wrote %s (%u bytes)\n", target.c_str(), unsigned(size));
  return 0;
}
