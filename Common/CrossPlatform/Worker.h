// A second thread kept for its owner's lifetime: it runs one task at a time, and the owner
// waits for the task by sleeping, not by polling. The renderer hands it half of a frame's
// rows, so a frame costs no thread start.
#pragma once

namespace vd {

class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread() { End(); }
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Hands task(arg) to the thread, starting it on first use. False when no thread can be
  // had: the caller then runs the task itself. Every true answer needs its Wait.
  bool Run(void (*task)(void*), void* arg);
  // Returns once the task handed over last is done.
  void Wait();
  // Stops the thread (after the task in hand); the next Run starts a new one.
  void End();

 private:
  void* impl_ = nullptr;
};

}  // namespace vd
