// Replays the fuzz corpus: every file of fuzz/corpus/<target>/ goes through the reader of that
// target, from a file stream and from memory. A crash (or, in the sanitizer build, any fault
// the sanitizers see) fails the run, as does an answer that is not a result code or that
// differs between the two streams.
//
//   vd_corpus_replay <corpus folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CDib/Readers.h"

namespace {

using Reader = int (*)(vd::PixelBuffer&, vd::PictureStream&);

// Fuzz targets whose corpus this program replays; others are listed and skipped.
const std::map<std::string, Reader> kReaders = {
    {"fuzz_bmp", vd::ReadBmp},
    {"fuzz_targa", vd::ReadTarga},
    {"fuzz_tiff", vd::ReadTiff},
    {"fuzz_photoshop", vd::ReadPhotoshop},
    {"fuzz_png", vd::ReadPng},
    {"fuzz_tiff_library", vd::ReadTiffLibrary},
};

bool Replay(Reader reader, const std::filesystem::path& file, int& code) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  vd::PixelBuffer fromMemory(16, 16, 8);
  vd::PictureStream memory;
  if (!memory.OpenBytes(bytes.data(), bytes.size())) return false;
  code = reader(fromMemory, memory);

  vd::FileSpec fileSpec;
  fileSpec.SetPath(file.string().c_str());
  vd::PixelBuffer fromFile(16, 16, 8);
  vd::PictureStream stream;
  if (!stream.Open(fileSpec, vd::PictureStream::kRead)) return false;
  int fileCode = reader(fromFile, stream);
  return code >= vd::kPictureOk && code <= vd::kPictureNoMemory && fileCode == code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  std::error_code error;
  std::vector<std::filesystem::path> targets;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1], error))
    if (entry.is_directory()) targets.push_back(entry.path());
  if (error || targets.empty()) {
    std::fprintf(stderr, "no corpus folders in %s\n", argv[1]);
    return 2;
  }
  std::sort(targets.begin(), targets.end());
  int failures = 0;
  int replayed = 0;
  for (const auto& target : targets) {
    auto found = kReaders.find(target.filename().string());
    if (found == kReaders.end()) {
      std::printf("%s: not a picture reader, skipped\n", target.filename().string().c_str());
      continue;
    }
    int counts[7] = {};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(target))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      int code = -1;
      if (!Replay(found->second, file, code)) {
        std::printf("FAILED %s (code %d)\n", file.string().c_str(), code);
        ++failures;
        continue;
      }
      ++counts[code];
      ++replayed;
    }
    std::printf("%s: %zu files; by result code 0-6: %d %d %d %d %d %d %d\n", target.filename().string().c_str(),
                files.size(), counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6]);
  }
  std::printf("%d files replayed, %d failed\n", replayed, failures);
  return failures ? 1 : 0;
}
