// Reading a camera-sized PNG and LZW TIFF (6000 x 4000, 24-bit) through the loader, against
// Pillow decoding the very same files: the counter "vs_pillow" is our time over Pillow's
// (below 1 is faster). The files are written by Pillow from one smooth-with-noise picture.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"

namespace {

// Files writes a PPM once and has Pillow turn it into the PNG and the TIFF, so both formats hold
// the same pixels. ReadThroughLoader reads one of them in the timed loop, keeping its own best
// time, and afterwards runs Pillow on the same file in a separate Python process. Both sides thus
// compare best against best. The ratio is left out when Pillow gives no time.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr const char* kPython = "/usr/bin/python3";

std::string ScratchName(const char* ext) { return "/tmp/vd-picturebench-" + std::to_string(long(getpid())) + ext; }

// The one object of this type is static in Files, so its destructor removes the files at program
// exit. Removing a file that was not written merely fails.
struct BenchFiles {
  std::string ppm, png, tiff;
  bool ok = false;
  ~BenchFiles() {
    for (const std::string* f : {&ppm, &png, &tiff}) std::remove(f->c_str());
  }
};

// Colour fields with fine noise, as a photograph or scan has: neither flat nor random.
const BenchFiles& Files() {
  static BenchFiles files;
  // The name is set before anything is written, so a failed attempt is not repeated: later calls
  // return with ok still false.
  if (!files.ppm.empty()) return files;
  files.ppm = ScratchName(".ppm");
  files.png = ScratchName(".png");
  files.tiff = ScratchName(".tif");
  FILE* f = std::fopen(files.ppm.c_str(), "wb");
  if (!f) return files;
  std::fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
  std::vector<uint8_t> row(size_t(kWidth) * 3);
  uint32_t noise = 99;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      // The top three bits give noise of 0 to 7. The first two channels can wrap, as 254 + 7 = 261
      // is stored as 5; the third reaches at most 140 + 50 + 7 = 197.
      int n = int(noise >> 29);
      row[size_t(x) * 3 + 0] = uint8_t((x * 255 / kWidth + n) & 0xFF);
      row[size_t(x) * 3 + 1] = uint8_t((y * 255 / kHeight + n) & 0xFF);
      row[size_t(x) * 3 + 2] = uint8_t((((x / 50 + y / 50) & 1) * 140 + 50 + n) & 0xFF);
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  std::fclose(f);
  // The script stands in double quotes for the shell, which leaves the single quotes round
  // tiff_lzw to Python. The three file names follow as sys.argv[1] to sys.argv[3].
  std::string command = std::string(kPython) + " -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); " +
                        "im.save(sys.argv[2]); im.save(sys.argv[3], compression='tiff_lzw')\" '" + files.ppm + "' '" +
                        files.png + "' '" + files.tiff + "'";
  files.ok = std::system(command.c_str()) == 0;
  return files;
}

// Pillow's best of five full decodes of the file (the loader also gets five), in milliseconds;
// negative when it fails.
double PillowMilliseconds(const std::string& file) {
  // The line breaks are part of the script, since Python needs them for the loop. Image.open alone
  // only reads the header; load() forces the decode. perf_counter counts seconds, hence the factor
  // of 1000.
  std::string command = std::string(kPython) +
                        " -c \"import sys, time; from PIL import Image\nbest = 1e9\nfor _ in range(5):\n"
                        "    t = time.perf_counter(); Image.open(sys.argv[1]).load(); "
                        "best = min(best, time.perf_counter() - t)\nprint(best * 1000)\" '" +
                        file + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  double ms = -1;
  // A script that fails prints no number to standard output, so nothing is converted and the
  // result stays negative.
  if (std::fscanf(pipe, "%lf", &ms) != 1) ms = -1;
  pclose(pipe);
  return ms;
}

void ReadThroughLoader(benchmark::State& state, const std::string& path) {
  if (!Files().ok) {
    state.SkipWithError("Pillow could not write the pictures");
    return;
  }
  vd::FileSpec file;
  file.SetPath(path.c_str());
  // One buffer serves all passes and starts at 16 x 16, so the width check below also shows that
  // the read replaced its contents.
  vd::PixelBuffer buffer(16, 16, 8);
  double best = 1e9;
  for (auto _ : state) {
    vd::PictureStream stream;
    // The span includes opening the file, as the Pillow timing does, but not closing the stream.
    const auto start = std::chrono::steady_clock::now();
    if (!stream.Open(file, vd::PictureStream::kRead) || buffer.ReadStream(stream) != vd::kPictureOk ||
        buffer.Width() != kWidth) {
      state.SkipWithError("the picture did not load");
      break;
    }
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(buffer.Pixels());
  }
  // Runs after the loop, so that Pillow's decodes are not counted in the benchmark's own time.
  const double pillow = PillowMilliseconds(path);
  state.counters["best_ms"] = best;
  if (pillow > 0) {
    state.counters["pillow_ms"] = pillow;
    state.counters["vs_pillow"] = best / pillow;
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

void BM_ReadPng6000x4000(benchmark::State& state) { ReadThroughLoader(state, Files().png); }
void BM_ReadLzwTiff6000x4000(benchmark::State& state) { ReadThroughLoader(state, Files().tiff); }

}  // namespace

// Wall time matches the clocks used on both sides, and five iterations match Pillow's five
// decodes.
BENCHMARK(BM_ReadPng6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ReadLzwTiff6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
