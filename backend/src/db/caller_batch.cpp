#include "db/caller_batch.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace fernholt::db {

// A statement waiting for the server, and whether it has been sent again already after a table
// changed under its prepared form.
struct caller_batches::waiting {
  caller_statement statement;
  bool retried = false;
};

namespace {

using waiting = caller_batches::waiting;

// Bounds what one pipeline holds, so that one busy moment cannot build an unbounded batch.
constexpr std::size_t most_per_batch = 64;

constexpr std::string_view take_on_caller =
    "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)";

// How many statements a job's transaction takes in the pipeline: BEGIN, taking on the caller
// (when there is one), the statement, COMMIT.
std::size_t transaction_length(const caller_statement& each) { return each.who ? 4 : 3; }

// The identity a caller's transaction takes on, kept while the pipeline points into it.
using identity_text = std::array<param, 2>;

// What a pipeline for `jobs` sends; `identities` holds what the statements point into.
void lay_out(std::span<const waiting> jobs, std::vector<identity_text>& identities,
             std::vector<batch_statement>& pipeline) {
  identities.clear();
  identities.reserve(jobs.size());
  pipeline.clear();
  for (const waiting& job : jobs) {
    const caller_statement& each = job.statement;
    pipeline.push_back({each.mode == access::read_only ? "BEGIN READ ONLY" : "BEGIN", {}});
    if (each.who) {
      identities.push_back({each.who->role, claims_text(*each.who)});
      pipeline.push_back({take_on_caller, identities.back()});
    }
    pipeline.push_back({each.sql, each.params});
    pipeline.push_back({"COMMIT", {}});
  }
}

// Hands each statement its outcome, and answers those that go again: skipped after another
// job's failure, or met a table changed under their prepared form for the first time.
std::vector<waiting> settle(std::vector<waiting>& jobs, std::vector<piped_result>& results) {
  std::vector<waiting> again;
  std::size_t start = 0;
  for (waiting& job : jobs) {
    const std::size_t length = transaction_length(job.statement);
    const std::span<piped_result> own(results.data() + start, length);
    start += length;
    std::optional<db_error> failure;
    for (piped_result& result : own) {
      if (result.failure) failure = std::move(result.failure);
    }
    if (failure && failure->sqlstate == "0A000" && !job.retried) {
      job.retried = true;
      again.push_back(std::move(job));
    } else if (failure) {
      job.statement.done(std::move(*failure));
    } else if (own[length - 1].answer) {
      job.statement.done(std::move(*own[length - 2].answer));
    } else {
      again.push_back(std::move(job));
    }
  }
  return again;
}

// A caller outside the request roles never reaches the server.
bool refused(caller_statement& each) {
  if (!each.who || is_request_role(each.who->role)) return false;
  each.done(refused_role(*each.who));
  return true;
}

// A statement on a blocking connection, for a thread without an event loop.
void run_now(connection& conn, caller_statement statement) {
  std::vector<waiting> jobs;
  jobs.push_back({std::move(statement)});
  std::vector<identity_text> texts;
  std::vector<batch_statement> pipeline;
  while (!jobs.empty()) {
    lay_out(jobs, texts, pipeline);
    auto piped = conn.exec_pipeline(pipeline);
    if (!piped) {
      for (waiting& job : jobs) job.statement.done(piped.failure());
      return;
    }
    jobs = settle(jobs, piped.value());
  }
}

}  // namespace

// One event-loop thread's share: its connection, what waits for the next pipeline, and the
// pipeline the server is working on.
struct caller_batches::thread_state {
  explicit thread_state(std::function<void(int)> forget) : forget_descriptor(std::move(forget)) {}
  thread_state(const thread_state&) = delete;
  thread_state& operator=(const thread_state&) = delete;
  // The event loop lets go of the socket before the connection closes it.
  ~thread_state() {
    if (conn) forget_descriptor(socket);
  }

  std::function<void(int)> forget_descriptor;
  std::unique_ptr<connection> conn;
  int socket = -1;  // the connection's, as it was when it opened (libpq may close it)
  std::deque<waiting> queued;
  bool send_planned = false;
  std::vector<waiting> in_flight;
  std::vector<identity_text> texts;
  std::vector<batch_statement> pipeline;
  std::optional<pipeline_in_flight> flight;
};

namespace {

thread_local std::vector<
    std::pair<const caller_batches*, std::unique_ptr<caller_batches::thread_state>>>
    thread_states;

}  // namespace

caller_batches::caller_batches(pool& database, event_loop_calls loop)
    : database_(database), loop_(std::move(loop)) {}

caller_batches::thread_state& caller_batches::this_thread() {
  for (auto& [owner, state] : thread_states) {
    if (owner == this) return *state;
  }
  return *thread_states.emplace_back(this, std::make_unique<thread_state>(loop_.forget_descriptor))
              .second;
}

void caller_batches::submit(caller_statement statement) {
  if (refused(statement)) return;
  thread_state& state = this_thread();
  if (!state.send_planned && !state.flight) {
    state.send_planned = loop_.after_current_events([this, &state] {
      state.send_planned = false;
      if (!state.flight) send(state);
    });
    if (!state.send_planned) {
      // No event loop here: it runs now, on a connection of the pool.
      auto lease = database_.acquire();
      if (!lease) return statement.done(lease.failure());
      return run_now(*lease.value(), std::move(statement));
    }
  }
  state.queued.push_back({std::move(statement)});
}

void caller_batches::send(thread_state& state) {
  if (state.queued.empty()) return;
  if (!state.conn || !state.conn->healthy()) {
    if (state.conn) loop_.forget_descriptor(state.socket);
    state.conn.reset();
    auto made = database_.connect_another();
    if (!made) {
      fail_all(state, made.failure());
      return;
    }
    state.conn = std::move(made).value();
    state.socket = PQsocket(state.conn->native());
    if (PQsetnonblocking(state.conn->native(), 1) != 0) {
      state.conn.reset();
      fail_all(state, db_error{"08006", "cannot make the connection nonblocking", "", ""});
      return;
    }
  }
  const std::size_t count = std::min(state.queued.size(), most_per_batch);
  state.in_flight.clear();
  for (std::size_t i = 0; i < count; ++i) {
    state.in_flight.push_back(std::move(state.queued.front()));
    state.queued.pop_front();
  }
  lay_out(state.in_flight, state.texts, state.pipeline);
  auto sent = state.conn->send_pipeline(state.pipeline);
  if (!sent) {
    fail_all(state, sent.failure());
    return;
  }
  state.flight = std::move(sent).value();
  pump(state, true);
}

// Moves the pipeline on as far as the socket allows now, and waits for it to allow more.
void caller_batches::pump(thread_state& state, bool writing) {
  const auto go_on = [this, &state](bool more_to_write) {
    if (!loop_.when_ready(state.socket, more_to_write,
                          [this, &state, more_to_write] { pump(state, more_to_write); })) {
      fail_all(state, db_error{"08006", "no event loop to wait on", "", ""});
    }
  };
  if (writing) {
    auto flushed = state.conn->flush_pipeline();
    if (!flushed) return fail_all(state, flushed.failure());
    if (!flushed.value()) return go_on(true);
  }
  auto read = state.conn->read_pipeline(*state.flight);
  if (!read) return fail_all(state, read.failure());
  if (!read.value()) return go_on(false);
  finish(state);
}

void caller_batches::finish(thread_state& state) {
  auto piped = state.conn->finish_pipeline(state.pipeline, *state.flight);
  state.flight.reset();
  if (!piped) return fail_all(state, piped.failure());
  std::vector<waiting> done = std::move(state.in_flight);
  state.in_flight.clear();
  std::vector<waiting> again = settle(done, piped.value());
  for (auto each = again.rbegin(); each != again.rend(); ++each) {
    state.queued.push_front(std::move(*each));
  }
  send(state);
}

// The connection failed (or could not be had): every statement of this thread waiting for the
// server gets the failure, and the next pipeline starts on a new connection.
void caller_batches::fail_all(thread_state& state, const db_error& failure) {
  if (state.conn) {
    loop_.forget_descriptor(state.socket);
    state.conn.reset();
  }
  state.flight.reset();
  std::vector<waiting> failed = std::move(state.in_flight);
  state.in_flight.clear();
  for (waiting& each : state.queued) failed.push_back(std::move(each));
  state.queued.clear();
  for (waiting& each : failed) each.statement.done(failure);
}

}  // namespace fernholt::db
