#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/claims.h"
#include "db/connection.h"
#include "db/pool.h"

namespace fernholt::db {

// One statement to run in a transaction of its own as its caller, and where its outcome goes.
struct caller_statement {
  caller who;
  std::string sql;
  std::vector<param> params;
  access mode = access::read_write;
  std::function<void(db_result<rows>)> done;
};

// Runs the statements, each in its own transaction as its caller, sending as many as possible to
// the server together: the transactions travel in one pipeline, so the server reads them in one
// go and answers them in one go. A failure skips the rest of a pipeline on the server; those go
// again in the next one. Every statement's `done` is called exactly once.
void run_as_callers(connection& conn, std::vector<caller_statement>& statements);

// Gathers the statements that the requests an event loop is handling submit, and runs them
// together once those requests are handled (run_as_callers), on a connection of the pool. On a
// thread that runs no event loop a statement runs at once.
class caller_batches {
 public:
  using deferrer = std::function<bool(std::function<void()>)>;
  // `defer` queues work to run after the current events (http::after_current_events).
  caller_batches(pool& database, deferrer defer);
  caller_batches(const caller_batches&) = delete;
  caller_batches& operator=(const caller_batches&) = delete;

  // `statement.done` is called later, on this thread, by the event loop.
  void submit(caller_statement statement);

 private:
  void run(std::vector<caller_statement>& statements);

  pool& database_;
  deferrer defer_;
};

}  // namespace fernholt::db
