#include "RawWriter.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vdtool {

void RaisePipeBuffer(int fd, size_t bytes) {
#ifdef F_SETPIPE_SZ
  if (fcntl(fd, F_SETPIPE_SZ, int(bytes)) < 0) fcntl(fd, F_SETPIPE_SZ, 1 << 20);
#endif
}

int WriteWhole(int fd, const uint8_t* p, size_t left) {
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    p += n;
    left -= size_t(n);
  }
  return 0;
}

int WriteRowsTopDown(int fd, const uint8_t* bottomUp, size_t rowBytes, int rows) {
  constexpr int kRowsPerWrite = 256;
  int row = rows - 1;  // the highest row not yet written whole
  size_t done = 0;     // bytes of it written
  while (row >= 0) {
    iovec parts[kRowsPerWrite];
    int n = 0;
    for (int r = row; r >= 0 && n < kRowsPerWrite; --r, ++n) {
      const size_t skip = r == row ? done : 0;
      parts[n].iov_base = const_cast<uint8_t*>(bottomUp + size_t(r) * rowBytes + skip);
      parts[n].iov_len = rowBytes - skip;
    }
    ssize_t wrote = writev(fd, parts, n);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return wrote < 0 ? errno : EIO;
    // A short write ends anywhere, within a row too.
    for (size_t left = size_t(wrote); left > 0;) {
      const size_t rest = rowBytes - done;
      if (left < rest) {
        done += left;
        break;
      }
      left -= rest;
      done = 0;
      --row;
    }
  }
  return 0;
}

RawWriter::RawWriter(int fd, size_t frameBytes) : fd_(fd) {
  buffers_[0].resize(frameBytes);
  buffers_[1].resize(frameBytes);
  RaisePipeBuffer(fd, frameBytes);
  worker_ = std::thread([this] { Work(); });
}

RawWriter::~RawWriter() { Finish(); }

bool RawWriter::Submit() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return pending_ < 0 || error_; });
  if (error_) return false;
  pending_ = fill_;
  fill_ = 1 - fill_;
  changed_.notify_all();
  return true;
}

std::string RawWriter::Finish() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return pending_ < 0 || error_; });
    done_ = true;
    changed_.notify_all();
  }
  if (worker_.joinable()) worker_.join();
  return error_ ? std::strerror(error_) : std::string();
}

void RawWriter::Work() {
  for (;;) {
    int index;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return done_ || pending_ >= 0; });
      if (pending_ < 0) return;
      index = pending_;
    }
    int error = WriteWhole(fd_, buffers_[index].data(), buffers_[index].size());
    std::unique_lock<std::mutex> lock(mutex_);
    if (error) error_ = error;
    pending_ = -1;
    changed_.notify_all();
    if (error) return;
  }
}

}  // namespace vdtool
