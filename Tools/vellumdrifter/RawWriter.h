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

// Frames into a pipe as pages of their own: each frame is laid out in memory mapped for it
// alone, spliced into the pipe and unmapped, so the system hands the reader those pages
// instead of copying the frame into the pipe's. Only for frames of a megabyte and more into
// a pipe, on a system that gives large pages (with small ones, mapping a frame costs more
// than the copy).
class PipeFrames {
 public:
  PipeFrames(int fd, size_t frameBytes);
  ~PipeFrames();
  PipeFrames(const PipeFrames&) = delete;
  PipeFrames& operator=(const PipeFrames&) = delete;
  bool Usable() const { return usable_; }
  // Memory for the next frame; null when none could be had (write the frame instead).
  uint8_t* Frame();
  // Hands the frame laid out in Frame() to the pipe and lets go of it; 0, or the system's error.
  int Hand();

 private:
  int fd_;
  size_t frameBytes_, mappedBytes_;
  bool usable_ = false;
  uint8_t* frame_ = nullptr;
};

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
