// Writes PNG frames on worker threads while the next frames render: compressing a frame
// takes longer than rendering it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vdtool {

class FrameWriter {
 public:
  FrameWriter(int width, int height);
  ~FrameWriter();
  // Queues a top-down BGRA frame; waits while too many frames are queued.
  void Submit(std::string path, std::vector<uint8_t> frame);
  // Waits for every queued frame (or, with `abandon`, only for those being written, dropping
  // the rest); the first failure as "file: reason", or empty.
  std::string Finish(bool abandon = false);
  // True once a frame could not be written: the run stops at the first failure.
  bool Failed();

 private:
  void Work();

  int width_, height_;
  size_t limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<std::string, std::vector<uint8_t>>> queue_;
  std::vector<std::thread> workers_;
  size_t busy_ = 0;
  bool done_ = false;
  std::string failed_;
};

}  // namespace vdtool
