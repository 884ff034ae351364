#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace fernholt::jobs {

// Runs a task on its own thread at once and then every `period`, until stopped. Stopping wakes
// the wait at once; a run in progress is finished first, never cut off.
class periodic_task {
 public:
  periodic_task(std::chrono::milliseconds period, std::function<void()> task);
  ~periodic_task();
  periodic_task(const periodic_task&) = delete;
  periodic_task& operator=(const periodic_task&) = delete;

  // Idempotent; returns once the thread has ended.
  void stop();

 private:
  void run();

  std::chrono::milliseconds period_;
  std::function<void()> task_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace fernholt::jobs
