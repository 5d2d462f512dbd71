/*
 * Runs a bounded queue emptied by a pool of threads: Submit adds a frame, Work takes one and calls
 * WritePng with the lock released. One mutex guards the queue, the busy count and the failure
 * text, and one condition variable signals each change to them. Finish comes last, as it joins the
 * workers and leaves none to empty the queue.
 */
#include "FrameWriter.h"

#include <algorithm>

#include "Commands.h"

namespace vdtool {

FrameWriter::FrameWriter(int width, int height) : width_(width), height_(height) {
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  // Bounds the memory held: 8 workers allow 16 queued frames, besides the one each is writing.
  limit_ = size_t(n) * 2;
  for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
}

FrameWriter::~FrameWriter() { Finish(); }

void FrameWriter::Submit(std::string path, std::vector<uint8_t> frame) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queue_.size() < limit_; });
  queue_.emplace_back(std::move(path), std::move(frame));
  changed_.notify_all();
}

bool FrameWriter::Failed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return !failed_.empty();
}

std::string FrameWriter::Finish(bool abandon) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (abandon || !failed_.empty()) queue_.clear();
    // An empty queue is not enough, since a worker may still be writing the frame it took; busy_
    // rises under the same lock as the pop, so no frame slips between the two tests.
    changed_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    done_ = true;
    changed_.notify_all();
  }
  for (std::thread& t : workers_)
    if (t.joinable()) t.join();
  // With no threads left, the destructor's own call to Finish after an explicit one has nothing to
  // join.
  workers_.clear();
  return failed_;
}

void FrameWriter::Work() {
  for (;;) {
    std::pair<std::string, std::vector<uint8_t>> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return done_ || !queue_.empty(); });
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      ++busy_;
      changed_.notify_all();
    }
    std::string why;
    bool ok = WritePng(job.first, width_, height_, job.second.data(), false, why);
    std::unique_lock<std::mutex> lock(mutex_);
    if (!ok && failed_.empty()) failed_ = job.first + ": " + why;
    // After a failure nothing more is written: the frames queued behind it are dropped.
    if (!ok) queue_.clear();
    --busy_;
    changed_.notify_all();
  }
}

}  // namespace vdtool
