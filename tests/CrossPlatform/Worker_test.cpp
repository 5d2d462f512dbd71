#include "Common/CrossPlatform/Worker.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>

namespace vd {
namespace {

struct Task {
  pthread_t ranOn{};
  int value = 0;
  int runs = 0;
};

void Add(void* p) {
  auto* t = static_cast<Task*>(p);
  t->ranOn = pthread_self();
  // Slow enough that a Wait that does not wait would see the old values.
  volatile long sum = 0;
  for (long i = 0; i < 2000000; ++i) sum += i;
  t->value += int(sum % 7) + 1;
  ++t->runs;
}

// One thread, kept: every task runs on it, off the calling thread, and each Wait returns
// only once the task is done. After End, the next Run starts a fresh thread.
TEST(WorkerThreadTest, RunsEachTaskOnOneKeptThreadAndWaitsForIt) {
  WorkerThread worker;
  Task task;
  ASSERT_TRUE(worker.Run(Add, &task));
  worker.Wait();
  EXPECT_EQ(task.runs, 1);
  const pthread_t first = task.ranOn;
  EXPECT_FALSE(pthread_equal(first, pthread_self()));
  for (int k = 0; k < 20; ++k) {
    ASSERT_TRUE(worker.Run(Add, &task));
    worker.Wait();
    EXPECT_EQ(task.runs, k + 2);
    EXPECT_TRUE(pthread_equal(task.ranOn, first));
  }
  worker.End();
  worker.End();  // twice is harmless
  ASSERT_TRUE(worker.Run(Add, &task));
  worker.Wait();
  EXPECT_EQ(task.runs, 22);
}

TEST(WorkerThreadTest, EndWithoutAnyTaskAndDestructionAfterATask) {
  { WorkerThread never; }
  Task task;
  {
    WorkerThread worker;
    ASSERT_TRUE(worker.Run(Add, &task));
    worker.Wait();
  }
  EXPECT_EQ(task.runs, 1);
}

}  // namespace
}  // namespace vd
