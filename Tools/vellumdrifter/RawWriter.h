// Raw frames to a pipe or file on a thread of their own: frame N is written while frame N+1
// renders, in large writes, through a pipe buffer made as large as the system allows.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vdtool {

// Makes the pipe behind fd hold a whole frame of `bytes` when the system allows it, else as
// much as it does (nothing for a file).
void RaisePipeBuffer(int fd, size_t bytes);
// Writes all n bytes, however many calls it takes; 0, or the system's error.
int WriteWhole(int fd, const uint8_t* p, size_t n);
// Writes the `rows` rows of rowBytes each that lie bottom row first at bottomUp, top row
// first, in a few large writes straight from where they lie; 0, or the system's error.
int WriteRowsTopDown(int fd, const uint8_t* bottomUp, size_t rowBytes, int rows);

class RawWriter {
 public:
  RawWriter(int fd, size_t frameBytes);
  ~RawWriter();
  // The buffer to fill with the next frame.
  uint8_t* Frame() { return buffers_[fill_].data(); }
  // Hands the filled frame to the writer (waiting while it still writes the one before) and
  // makes the other buffer the one to fill. False once a write has failed.
  bool Submit();
  // Waits for the last frame; the system's reason when a write failed, or empty.
  std::string Finish();

 private:
  void Work();

  int fd_;
  std::vector<uint8_t> buffers_[2];
  int fill_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  int pending_ = -1;  // the buffer handed over and not yet written
  bool done_ = false;
  int error_ = 0;
  std::thread worker_;
};

}  // namespace vdtool
