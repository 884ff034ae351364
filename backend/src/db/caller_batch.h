#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/claims.h"
#include "db/connection.h"
#include "db/pool.h"

namespace fernholt::db {

// One statement to run in a transaction of its own as its caller (or as the backend itself, the
// connection's own role, without a caller), and where its outcome goes.
struct caller_statement {
  std::optional<caller> who;
  std::string sql;
  std::vector<param> params;
  access mode = access::read_write;
  std::function<void(db_result<rows>)> done;
};

// What the batches need of the event loop of the thread that submits (http/loop.h has them).
struct event_loop_calls {
  std::function<bool(std::function<void()>)> after_current_events;
  std::function<bool(int descriptor, bool writing, std::function<void()>)> when_ready;
  std::function<void(int descriptor)> forget_descriptor;
};

// Gathers the statements that the requests an event loop is handling submit, and sends them to
// the server together once those requests are handled, on a connection of that thread's own: the
// transactions travel in one pipeline, so the server reads them in one go and answers them in one
// go. A failure skips the rest of a pipeline on the server; those go again in the next one. Every
// statement's `done` is called exactly once.
// The loop goes on with other requests while the server works; statements submitted meanwhile
// form the next pipeline, sent as soon as the answer to this one is in. On a thread that runs no
// event loop a statement runs at once, on a connection of the pool.
class caller_batches {
 public:
  caller_batches(pool& database, event_loop_calls loop);
  caller_batches(const caller_batches&) = delete;
  caller_batches& operator=(const caller_batches&) = delete;

  // `statement.done` is called later, on this thread, by its event loop.
  void submit(caller_statement statement);

  struct waiting;
  struct thread_state;

 private:
  thread_state& this_thread();
  void send(thread_state& state);
  void pump(thread_state& state, bool writing);
  void finish(thread_state& state);
  void fail_all(thread_state& state, const db_error& failure);

  pool& database_;
  event_loop_calls loop_;
};

}  // namespace fernholt::db
