// The kept worker thread over Win32: one event hands a task over, one says it is done.
//
// The plug-in ends its worker when the library is unloaded, inside the loader's notification,
// where a thread cannot finish exiting until the notification returns. So End does not wait
// for the thread's exit: it waits for the thread to say it is leaving (the last thing it
// does), and a thread that already ended (the process is exiting) is not asked at all.
#include "Common/CrossPlatform/Worker.h"

#include <windows.h>
#include <process.h>

#include <initializer_list>
#include <new>

namespace vd {

namespace {

constexpr DWORD kLeavingWaitMs = 2000;

struct Win32Worker {
  HANDLE thread = nullptr;
  HANDLE work = nullptr;     // auto-reset: a task (or quit) is waiting
  HANDLE done = nullptr;     // auto-reset: the task is done
  HANDLE leaving = nullptr;  // manual-reset: the thread runs no more of our code
  void (*task)(void*) = nullptr;
  void* arg = nullptr;
  volatile LONG quit = 0;
};

unsigned __stdcall WorkerMain(void* p) {
  auto* w = static_cast<Win32Worker*>(p);
  for (;;) {
    WaitForSingleObject(w->work, INFINITE);
    if (InterlockedCompareExchange(&w->quit, 0, 0)) break;
    w->task(w->arg);
    SetEvent(w->done);
  }
  SetEvent(w->leaving);
  return 0;
}

void Release(Win32Worker* w) {
  for (HANDLE h : {w->thread, w->work, w->done, w->leaving})
    if (h) CloseHandle(h);
  delete w;
}

}  // namespace

bool WorkerThread::Run(void (*task)(void*), void* arg) {
  auto* w = static_cast<Win32Worker*>(impl_);
  if (!w) {
    w = new (std::nothrow) Win32Worker;
    if (!w) return false;
    w->work = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    w->done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    w->leaving = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (w->work && w->done && w->leaving)
      w->thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, WorkerMain, w, 0, nullptr));
    if (!w->thread) {
      Release(w);
      return false;
    }
    impl_ = w;
  }
  w->task = task;
  w->arg = arg;
  SetEvent(w->work);
  return true;
}

void WorkerThread::Wait() {
  auto* w = static_cast<Win32Worker*>(impl_);
  if (w) WaitForSingleObject(w->done, INFINITE);
}

void WorkerThread::End() {
  auto* w = static_cast<Win32Worker*>(impl_);
  if (!w) return;
  impl_ = nullptr;
  if (WaitForSingleObject(w->thread, 0) != WAIT_OBJECT_0) {
    InterlockedExchange(&w->quit, 1);
    SetEvent(w->work);
    // A thread that does not say so in time may still use its record: leave it be.
    if (WaitForSingleObject(w->leaving, kLeavingWaitMs) != WAIT_OBJECT_0) return;
  }
  Release(w);
}

}  // namespace vd
