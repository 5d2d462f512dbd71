#include "FrameJobs.h"

#include <cstring>

namespace vdtool {

void PutTopDown(const uint8_t* bottomUp, int width, int height, int field, uint8_t* topDown) {
  const size_t bytes = size_t(width) * 4;
  const int step = field < 0 ? 1 : 2;
  for (int r = field < 0 ? 0 : field; r < height; r += step)
    std::memcpy(topDown + size_t(height - 1 - r) * bytes, bottomUp + size_t(r) * bytes, bytes);
}

FrameJobs::FrameJobs(const vd::ShowFrames& source, int jobs, int first, int last, bool fields)
    : source_(source), first_(first), last_(last), fields_(fields), next_(first) {
  // A few buffers more than workers, so that no worker waits while a frame is written.
  slots_.resize(size_t(jobs) + 2);
  // The worker that first renders into a slot gives it its size, so the buffers are made
  // side by side on the workers rather than one after another before the first frame.
  for (Slot& s : slots_) s.pixels = std::make_unique<vd::PixelBuffer>(16, 16, 8);
  for (int k = 0; k < jobs; ++k) workers_.emplace_back([this] { Work(); });
}

FrameJobs::~FrameJobs() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : workers_) t.join();
}

bool FrameJobs::RenderOne(int i, vd::PixelBuffer& into, vd::PixelBuffer& secondField) {
  if (!fields_) return source_.RenderInto(i, into);
  // The first field takes the even rows (bottom-up), the second the odd rows above them.
  if (!source_.RenderInto(2 * i, into) || !source_.RenderInto(2 * i + 1, secondField)) return false;
  const size_t bytes = size_t(into.Width()) * 4;
  for (int r = 1; r < into.Height(); r += 2) std::memcpy(into.Row(r), secondField.Row(r), bytes);
  return true;
}

void FrameJobs::Work() {
  vd::PixelBuffer secondField(16, 16, 8);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Frame i goes to slot i mod slots, once the frame before it there is written.
    changed_.wait(lock, [this] {
      return stop_ || next_ > last_ || slots_[size_t(next_ - first_) % slots_.size()].frame < 0;
    });
    if (stop_ || next_ > last_) return;
    const int i = next_++;
    Slot& slot = slots_[size_t(i - first_) % slots_.size()];
    slot.frame = i;
    slot.ready = false;
    lock.unlock();
    const bool done = RenderOne(i, *slot.pixels, secondField);
    lock.lock();
    slot.ready = true;
    slot.failed = !done;
    changed_.notify_all();
  }
}

const uint8_t* FrameJobs::Take(int i) {
  std::unique_lock<std::mutex> lock(mutex_);
  Slot& slot = slots_[size_t(i - first_) % slots_.size()];
  changed_.wait(lock, [&] { return slot.frame == i && slot.ready; });
  taken_ = i;
  return slot.failed ? nullptr : slot.pixels->Pixels();
}

void FrameJobs::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (taken_ < 0) return;
    Slot& slot = slots_[size_t(taken_ - first_) % slots_.size()];
    slot.frame = -1;
    slot.ready = false;
    taken_ = -1;
  }
  changed_.notify_all();
}

}  // namespace vdtool
