/*
 * Moves raw frames to a file descriptor in three ways. WriteWhole and WriteRowsTopDown loop over
 * short writes, PipeFrames gives mapped pages to a pipe, and RawWriter writes from a worker
 * thread. RawWriter has two buffers: the caller fills one while the worker writes the other, and
 * pending_, done_ and error_ pass between them under mutex_, with changed_ signalling each change.
 * For both classes the order is Frame, fill, then Hand or Submit.
 */
#include "RawWriter.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace vdtool {

void RaisePipeBuffer(int fd, size_t bytes) {
#ifdef F_SETPIPE_SZ
  // When the system refuses the full size, one mebibyte is tried; a refusal of that is ignored and
  // the pipe keeps its size.
  if (fcntl(fd, F_SETPIPE_SZ, int(bytes)) < 0) fcntl(fd, F_SETPIPE_SZ, 1 << 20);
#endif
}

int WriteWhole(int fd, const uint8_t* p, size_t left) {
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes is reported as EIO, as retrying it could loop forever.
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
      // With rows of 100 bytes and 250 written, two rows are finished and done becomes 50, so the
      // next writev starts 50 bytes into the third.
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

namespace {

constexpr size_t kLargePage = size_t(2) << 20;

bool SystemGivesLargePages() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string words;
  std::getline(setting, words);
  // The kernel puts the active mode in brackets; "[never]" matches neither.
  return words.find("[always]") != std::string::npos || words.find("[madvise]") != std::string::npos;
#else
  return false;
#endif
}

}  // namespace

// The mapping is rounded up to whole large pages: a 1280x720 frame of 3,686,400 bytes takes two,
// or 4,194,304 bytes.
PipeFrames::PipeFrames(int fd, size_t frameBytes)
    : fd_(fd), frameBytes_(frameBytes), mappedBytes_((frameBytes + kLargePage - 1) / kLargePage * kLargePage) {
#ifdef SPLICE_F_GIFT
  struct stat st;
  // A frame of less than half a large page would be mostly empty page.
  usable_ = frameBytes >= kLargePage / 2 && fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode) && SystemGivesLargePages();
#endif
}

PipeFrames::~PipeFrames() {
  if (frame_) munmap(frame_, mappedBytes_);
}

// Repeated calls return the same memory until Hand lets go of it.
uint8_t* PipeFrames::Frame() {
  if (frame_ || !usable_) return frame_;
  // A whole number of large pages on a large-page boundary: map one more and cut the ends.
  void* p = mmap(nullptr, mappedBytes_ + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  uintptr_t start = reinterpret_cast<uintptr_t>(p), aligned = (start + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
  if (aligned > start) munmap(p, aligned - start);
  // Cuts the tail. If mmap returns 3 MiB, aligned is 4 MiB: 1 MiB goes at the front and 1 MiB
  // behind the mapped bytes.
  if (start + kLargePage > aligned) munmap(reinterpret_cast<void*>(aligned + mappedBytes_), start + kLargePage - aligned);
  frame_ = reinterpret_cast<uint8_t*>(aligned);
#ifdef MADV_HUGEPAGE
  madvise(frame_, mappedBytes_, MADV_HUGEPAGE);
#endif
  return frame_;
}

// Needs a frame obtained from Frame(). The mapping is dropped on failure too, so the next frame
// starts with a new one.
int PipeFrames::Hand() {
  int error = 0;
#ifdef SPLICE_F_GIFT
  iovec rest{frame_, frameBytes_};
  while (rest.iov_len > 0) {
    ssize_t n = vmsplice(fd_, &rest, 1, SPLICE_F_GIFT);
    if (n < 0 && errno == EINTR) continue;
    // Falls back only while nothing of the frame has gone out; after a partial splice, writing it
    // whole would repeat bytes.
    if (n < 0 && rest.iov_len == frameBytes_ && (errno == EINVAL || errno == ENOSYS)) {
      // The system splices nothing here: ordinary writes from now on.
      usable_ = false;
      error = WriteWhole(fd_, frame_, frameBytes_);
      break;
    }
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    rest.iov_base = static_cast<uint8_t*>(rest.iov_base) + n;
    rest.iov_len -= size_t(n);
  }
#endif
  // The pipe keeps the pages it took until the reader has them; this process never
  // touches them again.
  munmap(frame_, mappedBytes_);
  frame_ = nullptr;
  return error;
}

RawWriter::RawWriter(int fd, size_t frameBytes) : fd_(fd) {
  buffers_[0].resize(frameBytes);
  buffers_[1].resize(frameBytes);
  RaisePipeBuffer(fd, frameBytes);
  // Started last, once the buffers it reads have their size.
  worker_ = std::thread([this] { Work(); });
}

RawWriter::~RawWriter() { Finish(); }

bool RawWriter::Submit() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Waits until the previous frame is written, so the buffer about to become fill_ is no longer
  // being read.
  changed_.wait(lock, [this] { return pending_ < 0 || error_; });
  if (error_) return false;
  pending_ = fill_;
  fill_ = 1 - fill_;
  changed_.notify_all();
  return true;
}

// A second call, as from the destructor, finds the thread already joined and returns the same
// result.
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
      // A pending frame is written even when done_ is set; the thread leaves only with nothing in
      // hand.
      if (pending_ < 0) return;
      index = pending_;
    }
    // Written without the lock, so the caller can fill the other buffer meanwhile.
    int error = WriteWhole(fd_, buffers_[index].data(), buffers_[index].size());
    std::unique_lock<std::mutex> lock(mutex_);
    // error_ is set under the same lock that clears pending_, so a woken waiter sees both.
    if (error) error_ = error;
    pending_ = -1;
    changed_.notify_all();
    if (error) return;
  }
}

}  // namespace vdtool
