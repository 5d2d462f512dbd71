// Loading and preparing a camera-sized picture (6000 x 4000, 24-bit) the way reading a show
// does: the file read, the reader, and the preparation into the show's working picture.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/JpegDll/JpegAvailable.h"
#include "Vellumdrifter/Doc/Show.h"

namespace {

// The two benchmarks time Show::LoadPicture on one picture stored in two formats. BmpFile and
// JpegFile each write their file on the first call and return the remembered path afterwards; the
// JPEG is compressed from the BMP, so asking for it writes both. LoadAndPrepare then loads the
// given file repeatedly into a single Show. The files carry the process id in their names and are
// removed when the program exits.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

std::string ScratchName(const char* ext) { return "/tmp/vd-loadbench-" + std::to_string(long(getpid())) + ext; }

// A bottom-up 24-bit BMP with smooth colour fields and fine noise.
const std::string& BmpFile() {
  static std::string path;
  if (!path.empty()) return path;
  path = ScratchName(".bmp");
  // BMP rows are padded to a multiple of 4 bytes. At this width 6000 * 3 = 18000 already is one,
  // so a row has no padding and the pixels take 72,000,000 bytes.
  size_t rowBytes = (size_t(kWidth) * 3 + 3) & ~size_t(3);
  uint32_t pixelBytes = uint32_t(rowBytes * kHeight);
  uint8_t header[54] = {'B', 'M'};
  vd::StoreLE32(header + 2, 54 + pixelBytes);
  vd::StoreLE32(header + 10, 54);
  // The 40-byte info header starts at offset 14, so the pixels begin at 14 + 40 = 54. Fields left
  // at zero include the compression, which means plain pixels; a positive height means bottom-up
  // rows.
  vd::StoreLE32(header + 14, 40);
  vd::StoreLE32(header + 18, kWidth);
  vd::StoreLE32(header + 22, kHeight);
  vd::StoreLE16(header + 26, 1);
  vd::StoreLE16(header + 28, 24);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return path;
  std::fwrite(header, 1, sizeof header, f);
  std::vector<uint8_t> row(rowBytes, 0);
  uint32_t noise = 99;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      // The top four bits give noise of 0 to 15. Near the right edge the sum wraps: x = 5999 gives
      // 254, and 254 + 15 = 269 is stored as 13.
      int n = int(noise >> 28);
      row[size_t(x) * 3 + 0] = uint8_t((x * 255 / kWidth + n) & 0xFF);
      row[size_t(x) * 3 + 1] = uint8_t((y * 255 / kHeight + n) & 0xFF);
      row[size_t(x) * 3 + 2] = uint8_t((((x / 50 + y / 50) & 1) * 140 + 50 + n) & 0xFF);
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  std::fclose(f);
  return path;
}

// The same picture as a JPEG at quality 90, written by cjpeg.
const std::string& JpegFile() {
  static std::string path;
  if (!path.empty()) return path;
  path = ScratchName(".jpg");
  std::string command = "cjpeg -quality 90 -outfile '" + path + "' '" + BmpFile() + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cjpeg failed\n");
  return path;
}

// The path argument is built by the caller, so writing the files stays outside the timed loop.
void LoadAndPrepare(benchmark::State& state, const std::string& path) {
  vd::Show show;
  show.showPicError = true;
  vd::FileSpec file;
  file.SetPath(path.c_str());
  for (auto _ : state) {
    show.track.keyCount = 1;
    show.LoadPicture(file, 0, 0);
    // Checked on each pass, so that a failed load is reported as an error and not as a very fast
    // time.
    if (show.lastLoadResult != vd::kLoadedPicture || show.preparedPicture.Width() != kWidth) {
      state.SkipWithError("the picture did not load");
      break;
    }
    benchmark::ClobberMemory();
  }
}

void BM_LoadPictureBmp6000x4000(benchmark::State& state) { LoadAndPrepare(state, BmpFile()); }
void BM_LoadPictureJpeg6000x4000(benchmark::State& state) {
  if (!vd::JpegAvailable()) {
    state.SkipWithError("the JPEG library is not next to the benchmark");
    return;
  }
  LoadAndPrepare(state, JpegFile());
}

// Builds the names again because the paths inside BmpFile and JpegFile are constructed later than
// this object, and so are destroyed before it.
struct Cleanup {
  ~Cleanup() {
    std::remove(ScratchName(".bmp").c_str());
    std::remove(ScratchName(".jpg").c_str());
  }
} cleanup;

}  // namespace

// CPU time is that of the whole process, so work done on other threads counts too.
BENCHMARK(BM_LoadPictureBmp6000x4000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_LoadPictureJpeg6000x4000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
