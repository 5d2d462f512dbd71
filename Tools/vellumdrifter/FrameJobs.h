// Whole frames rendered side by side on worker threads of one process, handed out in order.
// Every worker renders into buffers of its own from the one show, which the request that
// opened the run has read and prepared and which nothing writes while the workers run; the
// frames are those of one request after another, byte for byte.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Common/CDib/PixelBuffer.h"
#include "Vellumdrifter/Edit/ShowFrames.h"

namespace vdtool {

// Row r of a frame as the host receives it (bottom-up) goes to line height-1-r; with
// `field` 0 or 1 only the rows r ≡ field (mod 2) are put, woven with the other field's.
void PutTopDown(const uint8_t* bottomUp, int width, int height, int field, uint8_t* topDown);

class FrameJobs {
 public:
  // Frames first … last on `jobs` threads; with `fields` each frame is two field requests.
  FrameJobs(const vd::ShowFrames& source, int jobs, int first, int last, bool fields);
  ~FrameJobs();
  // Frame i once rendered (asked for in order, each once), bottom row first as the host
  // receives it; null when it could not be rendered.
  const uint8_t* Take(int i);
  // The frame last taken is written: its buffer may take the next frame.
  void Release();

 private:
  struct Slot {
    std::unique_ptr<vd::PixelBuffer> pixels;  // the frame as rendered
    int frame = -1;  // the frame it holds or is rendering; -1 free
    bool ready = false, failed = false;
  };
  void Work();
  bool RenderOne(int i, vd::PixelBuffer& into, vd::PixelBuffer& secondField);

  const vd::ShowFrames& source_;
  const int first_, last_;
  const bool fields_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  int next_;       // the next frame a worker takes
  int taken_ = -1;  // the frame handed out and not yet released
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace vdtool
