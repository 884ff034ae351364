#pragma once

#include <glib.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "release/manifest_fetcher.h"

namespace fernholt::release::fixtures {

struct received_answer {
  std::string outcome;  // as `outcome` prints it
  bool on_main_loop;    // on the test's thread, inside a dispatch of the default main context
  std::chrono::steady_clock::time_point at;
};

// Collects the answers of fetches and runs the default main loop while waiting for them. Made
// shared, and shared with the callbacks, so that a late answer after a failed test still lands
// somewhere valid.
class answer_log : public std::enable_shared_from_this<answer_log> {
 public:
  static std::shared_ptr<answer_log> make();
  ~answer_log();
  answer_log(const answer_log&) = delete;
  answer_log& operator=(const answer_log&) = delete;

  // A callback for one fetch that records its answer here.
  manifest_answer record();
  // Runs the default main loop until `count` answers in all have arrived, or `guard` has passed.
  void wait_for(std::size_t count, std::chrono::milliseconds guard);
  // Runs the default main loop for `period`, whatever arrives meanwhile.
  void run_for(std::chrono::milliseconds period);

  [[nodiscard]] const std::vector<received_answer>& received() const { return received_; }

 private:
  answer_log();
  void run_until(std::size_t count, std::chrono::milliseconds guard);

  GMainLoop* loop_;
  std::thread::id test_thread_ = std::this_thread::get_id();
  std::size_t awaited_ = 0;
  std::vector<received_answer> received_;
};

// One fetch with a fresh fetcher, waited for: its outcome, or "no answer" when none came.
std::string fetch_once(const std::string& url, std::chrono::milliseconds limit);

}  // namespace fernholt::release::fixtures
