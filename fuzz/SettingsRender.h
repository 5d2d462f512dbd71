// A settings file as a user may have edited it, then one frame of a small show rendered
// as the host asks for it: the fuzz target fuzz_settings_render and the replay of its
// corpus in the tests share this. The first four bytes choose the frame (width, height,
// show, fields, time); the rest is the settings text, which reaches the show's options,
// the picture's preparation and the renderer's threads.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/CrossPlatform/SettingsStore.h"
#include "Vellumdrifter/Doc/Renderer.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"

namespace vdfuzz {

inline void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// A 24-bit BMP and a 32-bit Targa with varying alpha: small, so that preparing them costs the
// fuzzer little.
inline std::vector<uint8_t> Bmp24(int w, int h) {
  size_t rowBytes = (size_t(w) * 3 + 3) & ~size_t(3);
  std::vector<uint8_t> b(54 + rowBytes * size_t(h));
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, uint32_t(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, uint32_t(w));
  Put32(b, 22, uint32_t(h));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &b[54 + size_t(r) * rowBytes + size_t(x) * 3];
      p[0] = uint8_t(x * 5);
      p[1] = uint8_t(r * 7);
      p[2] = uint8_t((x ^ r) * 3);
    }
  return b;
}

inline std::vector<uint8_t> Targa32(int w, int h) {
  std::vector<uint8_t> b(18 + size_t(w) * size_t(h) * 4);
  b[2] = 2;
  Put16(b, 12, uint32_t(w));
  Put16(b, 14, uint32_t(h));
  b[16] = 32;
  b[17] = 8;
  for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
    uint8_t* p = &b[18 + 4 * i];
    p[0] = uint8_t(i * 3);
    p[1] = uint8_t(i / 7);
    p[2] = uint8_t(i * 11);
    p[3] = uint8_t(i * 13);
  }
  return b;
}

inline vd::KeyFrame Key(int32_t time, float x, float y, float width, float roll = 0, float tiltY = 0,
                        float tiltX = 0) {
  vd::KeyFrame k;
  k.time = time;
  k.centerX = x;
  k.centerY = y;
  k.width = width;
  k.roll = roll;
  k.tiltY = tiltY;
  k.tiltX = tiltX;
  return k;
}

// The pictures (in a folder of their own, removed again at the end) and the records of
// four shows: a pan and a wide zoom-out over the BMP, a turning, tilting move and a close
// zoom with a tint border over the Targa.
class SettingsRender {
 public:
  SettingsRender();
  ~SettingsRender();
  SettingsRender(const SettingsRender&) = delete;
  SettingsRender& operator=(const SettingsRender&) = delete;
  // One input: settings bytes after the four frame bytes, rendered to one frame.
  void Run(const uint8_t* data, size_t size) const;

 private:
  std::string folder_, bmp_, tga_;
  std::vector<std::vector<uint8_t>> records_;
};

class Frame : public vd::FrameRows {
 public:
  Frame(int w, int h) : width_(w), bytes_(size_t(w) * 4 * size_t(h)) {}
  uint8_t* Row(int i, size_t bytes) override {
    if (bytes != size_t(width_) * 4 || size_t(i + 1) * bytes > bytes_.size()) std::abort();
    return bytes_.data() + size_t(i) * bytes;
  }

 private:
  int width_;
  std::vector<uint8_t> bytes_;
};

inline SettingsRender::SettingsRender() {
  char folder[] = "/tmp/vd-fuzz-settings-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  folder_ = folder;
  bmp_ = folder_ + "/picture.bmp";
  tga_ = folder_ + "/picture.tga";
  if (!WriteBytes(bmp_, Bmp24(29, 21)) || !WriteBytes(tga_, Targa32(24, 18))) std::abort();
  struct Plan {
    const std::string* file;
    vd::KeyFrame keys[3];
    int32_t border;
  } const plans[] = {
      {&bmp_, {Key(0, 10, 7, 14), Key(50, 19, 14, 9), Key(100, 14, 10, 29)}, 0},
      {&bmp_, {Key(0, 14, 10, 4000), Key(50, 14, 10, 1), Key(100, -25, 45, 150)}, 20},
      {&tga_, {Key(0, 12, 9, 18, 30, 20, 10), Key(50, 5, 16, 28, -200, -90, 90), Key(100, 12, 9, 0.5f, 720)}, 0},
      {&tga_, {Key(0, 12, 9, 4), Key(50, 23, 17, 1), Key(100, 0, 0, 24)}, -1},
  };
  vd::Settings().SetTextFromBytes("", 0);
  for (const Plan& plan : plans) {
    vd::Show show;
    show.duration = 100;
    show.track.file.SetPath(plan.file->c_str());
    show.pictureCount = 1;
    show.track.keyCount = 3;
    for (int i = 0; i < 3; ++i) show.track.keys[i] = plan.keys[i];
    show.borderSize = plan.border;
    std::vector<uint8_t> record(8192);
    int32_t size = vd::WriteShowRecord(show, record.data(), record.size());
    if (size <= 4) std::abort();
    record.resize(size_t(size - 4));
    records_.push_back(record);
  }
}

inline SettingsRender::~SettingsRender() {
  std::remove(bmp_.c_str());
  std::remove(tga_.c_str());
  std::remove(folder_.c_str());
}

inline void SettingsRender::Run(const uint8_t* data, size_t size) const {
  if (size < 4) return;
  const int width = 1 + data[0] % 48, height = 1 + data[1] % 32;
  const std::vector<uint8_t>& record = records_[data[2] % records_.size()];
  const bool fields = (data[2] & 4) != 0;
  const int32_t time = data[3];

  vd::Settings().SetTextFromBytes(reinterpret_cast<const char*>(data + 4), size - 4);
  vd::Show show;
  show.duration = 100;
  if (vd::ReadShowRecord(show, record.data(), record.size(), false) != 1) std::abort();
  Frame frame(width, height);
  vd::RenderHostFrame(show, frame, width, height, time, fields);
}

}  // namespace vdfuzz
