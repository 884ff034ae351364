#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace fernholt::realtime {

// The one connection per process that LISTENs for row changes. It runs on its own thread and
// hands every notification's text to `deliver`, in the order PostgreSQL sends them. A lost
// connection is opened again (changes committed meanwhile are not replayed: clients refetch).
class change_listener {
 public:
  change_listener(std::string conninfo, std::string channel,
                  std::function<void(std::string)> deliver);
  ~change_listener();
  change_listener(const change_listener&) = delete;
  change_listener& operator=(const change_listener&) = delete;

  // Stops listening and joins the thread.
  void stop();

 private:
  void run();

  const std::string conninfo_;
  const std::string channel_;
  const std::function<void(std::string)> deliver_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace fernholt::realtime
