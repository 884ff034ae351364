#include "jobs/periodic_task.h"

#include <utility>

namespace fernholt::jobs {

periodic_task::periodic_task(std::chrono::milliseconds period, std::function<void()> task)
    : period_(period), task_(std::move(task)), thread_([this] { run(); }) {}

periodic_task::~periodic_task() { stop(); }

void periodic_task::stop() {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void periodic_task::run() {
  std::unique_lock<std::mutex> hold(mutex_);
  while (!stopping_) {
    hold.unlock();
    task_();
    hold.lock();
    // A steady deadline, so that a changed wall clock neither skips nor repeats a run.
    wake_.wait_until(hold, std::chrono::steady_clock::now() + period_,
                     [this] { return stopping_; });
  }
}

}  // namespace fernholt::jobs
