// Reading a 6000 x 4000 JPEG, the size of a camera's picture, as loading a show does, and
// the pieces of that read on their own: loading the library, allocating the buffer, the
// decode itself and the row flip.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CDib/ReaderSupport.h"
#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/JpegDll/JpegAvailable.h"
#include "Common/JpegDll/JpegProperties.h"
#include "Common/JpegDll/JpegReader.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A photograph-like picture (smooth colour fields with fine noise, so the entropy decoder
// has real work), compressed by cjpeg at quality 90 with 4:2:0 chroma, as cameras write.
struct ScratchFile {
  std::string path;
  ~ScratchFile() { if (!path.empty()) std::remove(path.c_str()); }
};

const std::string& CameraJpeg() {
  static ScratchFile file;
  std::string& path = file.path;
  if (!path.empty()) return path;
  std::string dir = "/tmp/vd-jpegbench-" + std::to_string(long(getpid()));
  std::string ppm = dir + ".ppm";
  std::string jpeg = dir + ".jpg";
  if (FILE* f = std::fopen(ppm.c_str(), "wb")) {
    std::fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
    std::vector<uint8_t> row(size_t(kWidth) * 3);
    uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        noise = noise * 1664525u + 1013904223u;
        int n = int(noise >> 28) - 8;
        row[size_t(x) * 3 + 0] = uint8_t(std::clamp(x * 255 / kWidth + n, 0, 255));
        row[size_t(x) * 3 + 1] = uint8_t(std::clamp(y * 255 / kHeight + n, 0, 255));
        row[size_t(x) * 3 + 2] = uint8_t(std::clamp(((x / 40 + y / 40) & 1) * 120 + 60 + n, 0, 255));
      }
      std::fwrite(row.data(), 1, row.size(), f);
    }
    std::fclose(f);
  }
  std::string command = "cjpeg -quality 90 -outfile '" + jpeg + "' '" + ppm + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cjpeg failed: %s\n", command.c_str());
  std::remove(ppm.c_str());
  path = jpeg;
  return path;
}

void BM_ReadJpeg6000x4000(benchmark::State& state) {
  vd::FileSpec file;
  file.SetPath(CameraJpeg().c_str());
  for (auto _ : state) {
    vd::PictureStream stream;
    stream.Open(file, vd::PictureStream::kRead);
    vd::PixelBuffer buffer(0, 0, 0);
    if (vd::ReadJpeg(buffer, stream) != vd::kPictureOk) state.SkipWithError("ReadJpeg failed");
    benchmark::DoNotOptimize(buffer.Pixels());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_ReadJpeg6000x4000)->Unit(benchmark::kMillisecond);

// The library load and unload that each read does twice (availability, then the read).
void BM_JpegLibraryLoad(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vd::JpegAvailable());
}
BENCHMARK(BM_JpegLibraryLoad)->Unit(benchmark::kMicrosecond);

// The decoder alone: the library's image read into rows that already exist.
void BM_JpegDecodeOnly6000x4000(benchmark::State& state) {
  namespace rec = vd::jpegrecord;
  void* library = vd::OpenLibrary(vd::kJpegLibraryFile);
  auto read = reinterpret_cast<int (*)(void*, int)>(vd::LibrarySymbol(library, "ijlRead"));
  if (!read) {
    state.SkipWithError("no library");
    return;
  }
  vd::PixelBuffer buffer(kWidth, kHeight, 24);
  std::vector<uint8_t> record(rec::kSize, 0);
  auto address = [&](size_t wide, const void* p) {
    uint64_t v = uint64_t(reinterpret_cast<uintptr_t>(p));
    vd::StoreLE32(record.data() + wide, uint32_t(v));
    vd::StoreLE32(record.data() + wide + 4, uint32_t(v >> 32));
  };
  address(rec::kFileNameWide, CameraJpeg().c_str());
  address(rec::kOutputRowsWide, buffer.Row(0));
  vd::StoreLE32(record.data() + rec::kOutputWidth, kWidth);
  vd::StoreLE32(record.data() + rec::kOutputHeight, kHeight);
  vd::StoreLE32(record.data() + rec::kOutputPadding, uint32_t(buffer.RowBytes() - 3 * kWidth));
  vd::StoreLE32(record.data() + rec::kOutputChannels, 3);
  vd::StoreLE32(record.data() + rec::kOutputOrder, rec::kOrderBgr);
  for (auto _ : state)
    if (read(record.data(), rec::kReadImage) != 0) state.SkipWithError("decode failed");
  vd::CloseLibrary(library);
  state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_JpegDecodeOnly6000x4000)->Unit(benchmark::kMillisecond);

// A fresh 24-bit buffer of the picture's size: allocation and clearing.
void BM_CreateBuffer6000x4000(benchmark::State& state) {
  for (auto _ : state) {
    vd::PixelBuffer buffer(kWidth, kHeight, 24);
    benchmark::DoNotOptimize(buffer.Pixels());
  }
}
BENCHMARK(BM_CreateBuffer6000x4000)->Unit(benchmark::kMillisecond);

// Turning the library's top-down rows into the buffer's bottom-up order.
void BM_FlipRows6000x4000(benchmark::State& state) {
  vd::PixelBuffer buffer(kWidth, kHeight, 24);
  for (auto _ : state) {
    vd::FlipRows(buffer);
    benchmark::DoNotOptimize(buffer.Pixels());
  }
}
BENCHMARK(BM_FlipRows6000x4000)->Unit(benchmark::kMillisecond);

}  // namespace
