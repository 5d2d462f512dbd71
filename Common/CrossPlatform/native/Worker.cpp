// The kept worker thread over POSIX threads: a mutex, one condition for "work or quit", one
// for "done".
#include "Common/CrossPlatform/Worker.h"

#include <pthread.h>

#include <new>

namespace vd {

namespace {

struct NativeWorker {
  pthread_t thread{};
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
  void (*task)(void*) = nullptr;
  void* arg = nullptr;
  bool busy = false, quit = false;
};

void* WorkerMain(void* p) {
  auto* w = static_cast<NativeWorker*>(p);
  pthread_mutex_lock(&w->lock);
  for (;;) {
    while (!w->busy && !w->quit) pthread_cond_wait(&w->changed, &w->lock);
    if (!w->busy) break;  // quit, with nothing left to do
    pthread_mutex_unlock(&w->lock);
    w->task(w->arg);
    pthread_mutex_lock(&w->lock);
    w->busy = false;
    pthread_cond_broadcast(&w->changed);
  }
  pthread_mutex_unlock(&w->lock);
  return nullptr;
}

}  // namespace

bool WorkerThread::Run(void (*task)(void*), void* arg) {
  auto* w = static_cast<NativeWorker*>(impl_);
  if (!w) {
    w = new (std::nothrow) NativeWorker;
    if (!w) return false;
    if (pthread_create(&w->thread, nullptr, WorkerMain, w) != 0) {
      delete w;
      return false;
    }
    impl_ = w;
  }
  pthread_mutex_lock(&w->lock);
  w->task = task;
  w->arg = arg;
  w->busy = true;
  pthread_cond_broadcast(&w->changed);
  pthread_mutex_unlock(&w->lock);
  return true;
}

void WorkerThread::Wait() {
  auto* w = static_cast<NativeWorker*>(impl_);
  if (!w) return;
  pthread_mutex_lock(&w->lock);
  while (w->busy) pthread_cond_wait(&w->changed, &w->lock);
  pthread_mutex_unlock(&w->lock);
}

void WorkerThread::End() {
  auto* w = static_cast<NativeWorker*>(impl_);
  if (!w) return;
  pthread_mutex_lock(&w->lock);
  w->quit = true;
  pthread_cond_broadcast(&w->changed);
  pthread_mutex_unlock(&w->lock);
  pthread_join(w->thread, nullptr);
  pthread_mutex_destroy(&w->lock);
  pthread_cond_destroy(&w->changed);
  delete w;
  impl_ = nullptr;
}

}  // namespace vd
