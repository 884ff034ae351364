#pragma once

#include <atomic>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "db/pool.h"
#include "http/message.h"
#include "http/upgrade.h"
#include "realtime/bindings.h"
#include "realtime/change.h"
#include "realtime/identity.h"
#include "realtime/listener.h"
#include "realtime/tables.h"
#include "security/tokens.h"

namespace fernholt::realtime {

class session;

// Everything realtime in one process: the sockets, their joined channels, and the row changes
// that PostgreSQL announces. Changes are handled one at a time in the order they came (one
// thread), each with at most one visibility query for all its subscribers.
class hub {
 public:
  hub(db::pool& database, const security::token_keys& keys, const std::string& conninfo,
      std::chrono::seconds idle_timeout);
  ~hub();
  hub(const hub&) = delete;
  hub& operator=(const hub&) = delete;

  // The upgrade route's two halves: the address must carry a key (`apikey`) and a protocol
  // version this server speaks.
  [[nodiscard]] std::optional<http::response> admit(const http::request& incoming) const;
  void take(std::unique_ptr<http::upgrade> offered);

  // Closes every socket ("going away", after what is queued for it), waiting a few seconds at
  // most, and stops listening. Call before the HTTP server stops its I/O threads.
  void stop();

  // For sessions (thread-safe).
  [[nodiscard]] const security::token_keys& keys() const { return keys_; }
  [[nodiscard]] std::chrono::seconds idle_timeout() const { return idle_timeout_; }
  int next_binding_id() { return ++last_binding_id_; }
  // Checks on a worker that the bindings' tables and filter columns exist, then calls `done`
  // there with nothing or the reason to refuse the join.
  void check_bindings(std::vector<binding> bindings,
                      std::function<void(std::optional<std::string>)> done);
  std::uint64_t subscribe(std::weak_ptr<session> owner, std::string topic, std::string join_ref,
                          identity who, std::vector<binding> bindings);
  void unsubscribe(std::uint64_t id);
  void reidentify(std::uint64_t id, identity who);
  void forget(const session* ended);

 private:
  struct subscription {
    std::weak_ptr<session> owner;
    std::string topic;
    std::string join_ref;
    identity who;
    std::vector<binding> bindings;
  };

  std::optional<std::string> binding_problem(const std::vector<binding>& bindings);
  void notified(std::string text);
  void dispatch_changes();
  void dispatch(const change& changed);

  db::pool& database_;
  const security::token_keys& keys_;
  const std::chrono::seconds idle_timeout_;
  table_catalogue tables_;
  std::atomic<int> last_binding_id_{0};
  std::atomic<bool> stopping_{false};

  std::mutex mutex_;  // subscriptions and sessions
  std::condition_variable sessions_ended_;
  std::map<std::uint64_t, subscription> subscriptions_;
  std::uint64_t last_subscription_ = 0;
  std::map<const session*, std::weak_ptr<session>> sessions_;

  std::mutex queue_mutex_;  // notifications waiting for the dispatcher
  std::condition_variable queued_;
  std::deque<std::string> notifications_;
  bool dispatcher_stopping_ = false;
  change_assembler assembler_;

  boost::asio::thread_pool jobs_{2};
  std::thread dispatcher_;
  change_listener listener_;
};

}  // namespace fernholt::realtime
