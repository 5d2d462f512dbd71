// Replays the fuzz corpus, seeds and kept crashers alike: every file of fuzz/corpus/<target>/
// goes through what that fuzz target drives, and must give an answer of the right kind.
//   the picture readers   from a file stream and from memory: one result code, the same twice
//   fuzz_jpeg             ReadJpeg through the run-time library, from the file: a result code
//   fuzz_show_record      read into a show: refused whole (as ParseShowRecord says) or read with
//                         1 to 64 keys
//   fuzz_settings_render  the settings text, then a frame rendered by it: the values the renderer
//                         takes from the settings stay in their range
// A crash (or, in the sanitizer build, any fault the sanitizers see) fails the run, as does a
// wrong answer or a folder with fewer files than it had when its checks were written.
//
//   vd_corpus_replay <corpus folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CDib/Readers.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/JpegDll/JpegReader.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "fuzz/SettingsRender.h"

namespace {

namespace fs = std::filesystem;

using Reader = int (*)(vd::PixelBuffer&, vd::PictureStream&);

// One input replayed: false with `why` set when the answer is wrong; `code` is what the
// summary counts (a reader's result code, or 1 for a record read and 0 for one refused).
struct Input {
  const fs::path& file;
  std::vector<uint8_t>& bytes;
  int code = -1;
  std::string why;
};

bool Wrong(Input& in, std::string why) {
  in.why = std::move(why);
  return false;
}

bool IsResultCode(int code) { return code >= vd::kPictureOk && code <= vd::kPictureNoMemory; }

bool ReadFile(vd::PixelBuffer& buffer, const fs::path& path, Reader reader, int& code) {
  vd::FileSpec file;
  file.SetPath(path.string().c_str());
  vd::PictureStream stream;
  if (!stream.Open(file, vd::PictureStream::kRead)) return false;
  code = reader(buffer, stream);
  return true;
}

bool ReplayReader(Reader reader, Input& in) {
  vd::PixelBuffer fromMemory(16, 16, 8);
  vd::PictureStream memory;
  if (!memory.OpenBytes(in.bytes.data(), in.bytes.size())) return Wrong(in, "cannot be opened from memory");
  in.code = reader(fromMemory, memory);
  vd::PixelBuffer fromFile(16, 16, 8);
  int fileCode = -1;
  if (!ReadFile(fromFile, in.file, reader, fileCode)) return Wrong(in, "cannot be opened");
  if (!IsResultCode(in.code)) return Wrong(in, "not a result code");
  if (fileCode != in.code) return Wrong(in, "the file stream answered " + std::to_string(fileCode));
  return true;
}

// The JPEG library reads pictures by file name: only the file stream applies.
bool ReplayJpeg(Input& in) {
  vd::PixelBuffer buffer(16, 16, 8);
  if (!ReadFile(buffer, in.file, vd::ReadJpeg, in.code)) return Wrong(in, "cannot be opened");
  if (!IsResultCode(in.code)) return Wrong(in, "not a result code");
  return true;
}

bool ReplayShowRecord(Input& in) {
  static vd::Show show;
  if (in.bytes.size() > 14) in.bytes[14] = 0;  // no picture files named by fuzzed bytes
  vd::ShowRecordContents contents;
  bool parsed = vd::ParseShowRecord(in.bytes.data(), in.bytes.size(), contents);
  in.code = vd::ReadShowRecord(show, in.bytes.data(), in.bytes.size(), false);
  if (in.code != (parsed ? 1 : 0)) return Wrong(in, "read and parse disagree");
  if (show.track.keyCount < 1 || show.track.keyCount > vd::kMaxKeys)
    return Wrong(in, std::to_string(show.track.keyCount) + " keys");
  return true;
}

bool ReplaySettingsRender(Input& in) {
  static const std::unique_ptr<vdfuzz::SettingsRender> render = [] {
    vd::SetApplicationName("Vellumdrifter");
    return std::make_unique<vdfuzz::SettingsRender>();
  }();
  render->Run(in.bytes.data(), in.bytes.size());
  in.code = 1;
  if (vd::multiProcOffset < 0 || vd::multiProcOffset > 1)
    return Wrong(in, "row offset " + std::to_string(vd::multiProcOffset));
  if (vd::timeScale < vd::kMinTimeScale || vd::timeScale > vd::kMaxTimeScale)
    return Wrong(in, "time scale " + std::to_string(vd::timeScale));
  return true;
}

struct Target {
  bool (*replay)(Input&);
  size_t fewestFiles;
};

template <Reader reader>
bool ReplayWith(Input& in) {
  return ReplayReader(reader, in);
}

// Fuzz targets whose corpus this program replays; others are listed and skipped.
const std::map<std::string, Target> kTargets = {
    {"fuzz_bmp", {ReplayWith<vd::ReadBmp>, 1}},
    {"fuzz_targa", {ReplayWith<vd::ReadTarga>, 1}},
    {"fuzz_tiff", {ReplayWith<vd::ReadTiff>, 1}},
    {"fuzz_photoshop", {ReplayWith<vd::ReadPhotoshop>, 1}},
    {"fuzz_png", {ReplayWith<vd::ReadPng>, 1}},
    {"fuzz_tiff_library", {ReplayWith<vd::ReadTiffLibrary>, 1}},
    {"fuzz_jpeg", {ReplayJpeg, 1}},
    {"fuzz_show_record", {ReplayShowRecord, 5}},
    {"fuzz_settings_render", {ReplaySettingsRender, 8}},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  std::error_code error;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(argv[1], error))
    if (entry.is_directory()) folders.push_back(entry.path());
  if (error || folders.empty()) {
    std::fprintf(stderr, "no corpus folders in %s\n", argv[1]);
    return 2;
  }
  std::sort(folders.begin(), folders.end());
  int failures = 0;
  int replayed = 0;
  for (const auto& folder : folders) {
    const std::string name = folder.filename().string();
    auto found = kTargets.find(name);
    if (found == kTargets.end()) {
      std::printf("%s: no replay for this fuzz target, skipped\n", name.c_str());
      continue;
    }
    int counts[7] = {};
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      std::ifstream stream(file, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
      Input in{file, bytes};
      if (!found->second.replay(in)) {
        std::printf("FAILED %s (code %d): %s\n", file.string().c_str(), in.code, in.why.c_str());
        ++failures;
        continue;
      }
      ++counts[in.code];
      ++replayed;
    }
    std::printf("%s: %zu files; by result code 0-6: %d %d %d %d %d %d %d\n", name.c_str(), files.size(), counts[0],
                counts[1], counts[2], counts[3], counts[4], counts[5], counts[6]);
    if (files.size() < found->second.fewestFiles) {
      std::printf("FAILED %s: %zu files, fewer than the %zu its checks were written for\n", name.c_str(), files.size(),
                  found->second.fewestFiles);
      ++failures;
    }
  }
  std::printf("%d files replayed, %d failed\n", replayed, failures);
  return failures ? 1 : 0;
}
