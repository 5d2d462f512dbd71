// toolkitcheck: runs the drawing scripts on memory surfaces and writes what they drew
// ("dump DIR"), or compares two such dumps pixel for pixel ("compare DIR_A DIR_B [DIFF_DIR]");
// "scenarios" runs the window, form and colour chooser checks on real windows.
// The plug-in's build runs it on GDI (under Wine here), the native build on the headless
// rasteriser; the native one compares.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Surface.h"
#include "Tools/toolkitcheck/DrawingScripts.h"
#include "Tools/toolkitcheck/Scenarios.h"

namespace {

using vdcheck::DrawingScript;
using vdcheck::ScriptLog;

// One script's dump as read back from disk. The pixels run row by row, so (x, y) is at y * width +
// x, each holding 0x00RRGGBB. Lines must match exactly between two dumps; boxes mark areas left
// out of the pixel comparison and searched for ink instead.
struct Dump {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  std::vector<std::string> lines;
  std::vector<vd::Rect> boxes;
};

// The .rgb file starts with width and height as 32-bit numbers, lowest byte first, whatever the
// machine's own order: a width of 300 (0x12C) is stored as 2C 01 00 00. ReadDump relies on this
// layout and on the "box " prefix in the .log file.
bool WriteDump(const std::string& dir, const DrawingScript& s, const std::vector<uint32_t>& pixels,
               const ScriptLog& log) {
  std::string base = dir + "/" + s.name;
  FILE* f = std::fopen((base + ".rgb").c_str(), "wb");
  if (!f) return false;
  uint8_t head[8];
  for (int i = 0; i < 4; ++i) {
    head[i] = uint8_t(uint32_t(s.width) >> (8 * i));
    head[4 + i] = uint8_t(uint32_t(s.height) >> (8 * i));
  }
  std::fwrite(head, 1, 8, f);
  for (uint32_t p : pixels) {
    // The fourth byte is written as zero, so whatever a backend leaves in a pixel's top byte
    // cannot count as a difference.
    uint8_t b[4] = {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), 0};
    std::fwrite(b, 1, 4, f);
  }
  std::fclose(f);
  std::ofstream out(base + ".log", std::ios::binary);
  for (const auto& l : log.lines) out << l << "\n";
  for (const auto& r : log.textBoxes) out << "box " << r.left << " " << r.top << " " << r.right << " " << r.bottom << "\n";
  return bool(out);
}

// Returns false when the .rgb file cannot be opened, its header is short, a side lies outside 1 to
// 4096, or the pixels end early.
bool ReadDump(const std::string& dir, const char* name, Dump& d) {
  std::string base = dir + "/" + name;
  FILE* f = std::fopen((base + ".rgb").c_str(), "rb");
  if (!f) return false;
  uint8_t head[8];
  bool ok = std::fread(head, 1, 8, f) == 8;
  if (ok) {
    // The last byte is widened to unsigned before the shift, because as a plain int a value of 128
    // or more would reach the sign bit.
    d.width = int(head[0] | head[1] << 8 | head[2] << 16 | uint32_t(head[3]) << 24);
    d.height = int(head[4] | head[5] << 8 | head[6] << 16 | uint32_t(head[7]) << 24);
    // The limit holds before the resize below, so a damaged header can ask for at most 4096 * 4096
    // pixels, 64 MiB.
    ok = d.width > 0 && d.height > 0 && d.width <= 4096 && d.height <= 4096;
  }
  if (ok) {
    d.pixels.resize(size_t(d.width) * size_t(d.height));
    for (auto& p : d.pixels) {
      uint8_t b[4];
      if (std::fread(b, 1, 4, f) != 4) {
        ok = false;
        break;
      }
      p = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16;
    }
  }
  std::fclose(f);
  std::ifstream in(base + ".log", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Box lines become rectangles and the rest stay text, so CompareAll's check of the logs does
    // not see box positions: "box 10 20 110 36" adds a rectangle and no line.
    if (line.compare(0, 4, "box ") == 0) {
      std::istringstream ss(line.substr(4));
      vd::Rect r;
      ss >> r.left >> r.top >> r.right >> r.bottom;
      d.boxes.push_back(r);
    } else {
      d.lines.push_back(line);
    }
  }
  return ok;
}

// A script that fails is counted and the others still run; the exit code is 0 only when none
// failed.
int DumpAll(const std::string& dir) {
  int failures = 0;
  for (const DrawingScript& s : vdcheck::DrawingScripts()) {
    vd::MemorySurface surface;
    if (!surface.Create(s.width, s.height)) {
      std::printf("%s: no surface\n", s.name);
      ++failures;
      continue;
    }
    surface.Clear(s.background);
    ScriptLog log;
    // The script receives only the log, so its drawing goes to the current surface. That is reset
    // afterwards, because this surface ends with the loop pass.
    vd::SetCurrentSurface(surface.Handle());
    s.draw(log);
    vd::SetCurrentSurface(nullptr);
    std::vector<uint32_t> pixels;
    if (!surface.ReadPixels(pixels) || !WriteDump(dir, s, pixels, log)) {
      std::printf("%s: cannot write\n", s.name);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

// Right and bottom are exclusive: a box from 10 to 20 covers x = 10 to 19.
bool InBoxes(const std::vector<vd::Rect>& boxes, int x, int y) {
  for (const auto& r : boxes)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

// Reference, candidate and their difference side by side, four times enlarged.
void WriteDiffPicture(const std::string& path, const Dump& a, const Dump& b) {
  // Each panel is w * k pixels wide and followed by a gap of k, with no gap after the third. For w
  // = 100 the picture is 1208 wide and the panels start at 0, 404 and 808.
  const int k = 4, w = a.width, h = a.height;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", w * 3 * k + 2 * k, h * k);
  for (int y = 0; y < h * k; ++y)
    for (int X = 0; X < w * 3 * k + 2 * k; ++X) {
      int panel = X / (w * k + k), x = (X % (w * k + k)) / k;
      uint32_t p = 0x808080;
      // In a gap x equals w, so the pixel stays grey: X = 400 gives panel 0 and x = 100, while X =
      // 404 gives panel 1 and x = 0.
      if (x < w) {
        size_t i = size_t(y / k) * size_t(w) + size_t(x);
        // The third panel is white where both agree and red where they differ, text boxes
        // included, although CompareAll does not count those.
        if (panel == 0) p = a.pixels[i];
        else if (panel == 1) p = b.pixels[i];
        else p = a.pixels[i] == b.pixels[i] ? 0xFFFFFF : 0xFF0000;
      }
      uint8_t rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
      std::fwrite(rgb, 1, 3, f);
    }
  std::fclose(f);
}

int CompareAll(const std::string& dirA, const std::string& dirB, const std::string& diffDir) {
  int passed = 0, failed = 0;
  for (const DrawingScript& s : vdcheck::DrawingScripts()) {
    Dump a, b;
    if (!ReadDump(dirA, s.name, a) || !ReadDump(dirB, s.name, b)) {
      std::printf("FAIL %s: dump missing or damaged\n", s.name);
      ++failed;
      continue;
    }
    // The sizes must agree first, since the loops below use one index for both pixel arrays.
    if (a.width != b.width || a.height != b.height) {
      std::printf("FAIL %s: sizes differ\n", s.name);
      ++failed;
      continue;
    }
    size_t differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        // A pixel inside a box of either dump is skipped, so text may be drawn differently without
        // failing the script.
        if (InBoxes(a.boxes, x, y) || InBoxes(b.boxes, x, y)) continue;
        size_t i = size_t(y) * size_t(a.width) + size_t(x);
        if (a.pixels[i] != b.pixels[i]) {
          if (!differing) {
            firstX = x;
            firstY = y;
          }
          ++differing;
        }
      }
    std::string problem;
    if (a.lines != b.lines) problem = "drawing logs differ";
    // Each side must really have drawn its text inside its boxes.
    for (const Dump* d : {&a, &b}) {
      // A script without text boxes has no ink to look for. Otherwise one pure black pixel in one
      // of the boxes is enough, and each dump is searched on its own.
      if (d->boxes.empty()) continue;
      bool inked = false;
      for (int y = 0; y < d->height && !inked; ++y)
        for (int x = 0; x < d->width && !inked; ++x)
          inked = InBoxes(d->boxes, x, y) && d->pixels[size_t(y) * size_t(d->width) + size_t(x)] == 0;
      if (!inked) problem = "no text drawn in its boxes";
    }
    // A script can fail with no differing pixel, through its log or missing ink; the position is
    // then printed as -1,-1.
    if (differing || !problem.empty()) {
      std::printf("FAIL %s: %zu differing pixels (first at %d,%d) %s\n", s.name, differing, firstX, firstY,
                  problem.c_str());
      if (!diffDir.empty()) WriteDiffPicture(diffDir + "/" + s.name + ".ppm", a, b);
      ++failed;
    } else {
      std::printf("ok   %s\n", s.name);
      ++passed;
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace

// Exit code 0 means success, 1 a failed dump, check or comparison, and 2 a command line that fits
// none of the forms.
int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "dump") == 0) return DumpAll(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "scenarios") == 0) return vdcheck::RunScenarios() == 0 ? 0 : 1;
  if (argc >= 4 && std::strcmp(argv[1], "compare") == 0) return CompareAll(argv[2], argv[3], argc >= 5 ? argv[4] : "");
  std::fprintf(stderr, "usage: toolkitcheck dump DIR | compare REFERENCE_DIR CANDIDATE_DIR [DIFF_DIR] | scenarios\n");
  return 2;
}
