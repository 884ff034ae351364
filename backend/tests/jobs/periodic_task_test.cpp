#include "jobs/periodic_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace fernholt::jobs {
namespace {

// Counts the runs of a task and lets a test wait for a number of them.
struct run_counter {
  std::mutex mutex;
  std::condition_variable changed;
  int runs = 0;

  void add() {
    {
      const std::lock_guard<std::mutex> hold(mutex);
      ++runs;
    }
    changed.notify_all();
  }
  void wait_for(int wanted) {
    std::unique_lock<std::mutex> hold(mutex);
    changed.wait(hold, [&] { return runs >= wanted; });
  }
  int count() {
    const std::lock_guard<std::mutex> hold(mutex);
    return runs;
  }
};

TEST(PeriodicTask, RunsAtOnceAndStopsDuringTheWait) {
  run_counter counter;
  periodic_task task(std::chrono::hours(24), [&] { counter.add(); });
  counter.wait_for(1);
  task.stop();
  task.stop();
  EXPECT_EQ(counter.count(), 1);
}

// Waits for the runs themselves (no clock in the assertion); leaving the scope must stop a task
// that is due again at any moment.
TEST(PeriodicTask, RunsAgainAfterEachPeriodUntilDestroyed) {
  run_counter counter;
  {
    periodic_task task(std::chrono::milliseconds(1), [&] { counter.add(); });
    counter.wait_for(3);
  }
  const int at_end = counter.count();
  EXPECT_GE(at_end, 3);
}

}  // namespace
}  // namespace fernholt::jobs
