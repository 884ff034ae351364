/*
 * Runs the default GLib main loop for release tests until enough fetch answers arrive or a timer
 * fires, recording each answer's printed outcome, arrival time and whether it came on the test
 * thread inside a main-loop dispatch. record hands out callbacks that hold the log by shared
 * pointer; wait_for and run_for both go through run_until, which sets the awaited count the
 * callbacks compare against.
 */
#include "answer_log.h"

#include <limits>

#include "outcome.h"

namespace fernholt::release::fixtures {

answer_log::answer_log() : loop_(g_main_loop_new(nullptr, FALSE)) {}

answer_log::~answer_log() { g_main_loop_unref(loop_); }

std::shared_ptr<answer_log> answer_log::make() {
  return std::shared_ptr<answer_log>(new answer_log());
}

manifest_answer answer_log::record() {
  return [log = shared_from_this()](result<std::string> answer) {
    log->received_.push_back({outcome(answer),
                              std::this_thread::get_id() == log->test_thread_ &&
                                  g_main_context_is_owner(g_main_context_default()) &&
                                  g_main_depth() > 0,
                              std::chrono::steady_clock::now()});
    // With run_for the awaited count is the largest size_t, so no answer quits the loop and only
    // the timer ends the run.
    if (log->received_.size() >= log->awaited_) {
      g_main_loop_quit(log->loop_);
    }
  };
}

void answer_log::wait_for(std::size_t count, std::chrono::milliseconds guard) {
  if (received_.size() < count) {
    run_until(count, guard);
  }
}

void answer_log::run_for(std::chrono::milliseconds period) {
  run_until(std::numeric_limits<std::size_t>::max(), period);
}

void answer_log::run_until(std::size_t count, std::chrono::milliseconds guard) {
  awaited_ = count;
  GSource* timer = g_timeout_source_new(static_cast<guint>(guard.count()));
  g_source_set_callback(
      timer,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_, nullptr);
  g_source_attach(timer, nullptr);
  g_main_loop_run(loop_);
  // The timer is destroyed whether it fired or not, so it cannot quit a later run of the same
  // loop.
  g_source_destroy(timer);
  g_source_unref(timer);
}

std::string fetch_once(const std::string& url, std::chrono::milliseconds limit) {
  const auto log = answer_log::make();
  manifest_fetcher fetcher(url, limit);
  fetcher.fetch(log->record());
  // The guard exceeds the fetcher's own limit by five seconds, so the fetch's deadline answers
  // first.
  log->wait_for(1, limit + std::chrono::seconds(5));
  return log->received().empty() ? "no answer" : log->received().front().outcome;
}

}  // namespace fernholt::release::fixtures
