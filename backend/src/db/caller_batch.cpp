#include "db/caller_batch.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace fernholt::db {
namespace {

// Bounds what one pipeline holds, so that one busy moment cannot build an unbounded batch.
constexpr std::size_t most_per_batch = 64;

constexpr std::string_view take_on_caller =
    "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)";

// The statements of one caller's transaction, laid out for the pipeline.
struct transaction_text {
  std::array<param, 2> identity;
  std::array<batch_statement, 4> statements;
};

}  // namespace

void run_as_callers(connection& conn, std::vector<caller_statement>& statements) {
  std::vector<std::size_t> waiting;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    if (is_request_role(statements[i].who.role)) {
      waiting.push_back(i);
    } else {
      statements[i].done(refused_role(statements[i].who));
    }
  }
  // A table changed under a prepared statement ("cached plan must not change result type"): the
  // pipeline has forgotten it, so running it once more prepares it afresh.
  std::vector<bool> retried(statements.size(), false);
  std::vector<transaction_text> texts;
  std::vector<batch_statement> pipeline;
  while (!waiting.empty()) {
    texts.clear();
    texts.reserve(waiting.size());
    pipeline.clear();
    for (const std::size_t index : waiting) {
      const caller_statement& each = statements[index];
      transaction_text& text = texts.emplace_back();
      text.identity = {each.who.role, claims_text(each.who)};
      text.statements = {{
          {each.mode == access::read_only ? "BEGIN READ ONLY" : "BEGIN", {}},
          {take_on_caller, text.identity},
          {each.sql, each.params},
          {"COMMIT", {}},
      }};
      pipeline.insert(pipeline.end(), text.statements.begin(), text.statements.end());
    }
    auto piped = conn.exec_pipeline(pipeline);
    if (!piped) {
      for (const std::size_t index : waiting) statements[index].done(piped.failure());
      return;
    }
    std::vector<std::size_t> again;
    for (std::size_t n = 0; n < waiting.size(); ++n) {
      caller_statement& each = statements[waiting[n]];
      const std::span<piped_result> results(piped.value().data() + n * 4, 4);
      std::optional<db_error> failure;
      for (piped_result& result : results) {
        if (result.failure) failure = std::move(result.failure);
      }
      if (failure && failure->sqlstate == "0A000" && !retried[waiting[n]]) {
        retried[waiting[n]] = true;
        again.push_back(waiting[n]);
      } else if (failure) {
        each.done(std::move(*failure));
      } else if (results[3].answer) {
        each.done(std::move(*results[2].answer));
      } else {
        again.push_back(waiting[n]);  // skipped after another caller's failure
      }
    }
    waiting = std::move(again);
  }
}

namespace {

using statements_of_batch = std::shared_ptr<std::vector<caller_statement>>;

// The batch this thread is filling for each caller_batches, until its turn comes.
thread_local std::vector<std::pair<const caller_batches*, statements_of_batch>> open_batches;

}  // namespace

caller_batches::caller_batches(pool& database, deferrer defer)
    : database_(database), defer_(std::move(defer)) {}

void caller_batches::submit(caller_statement statement) {
  const auto open = std::find_if(open_batches.begin(), open_batches.end(),
                                 [this](const auto& entry) { return entry.first == this; });
  if (open != open_batches.end()) {
    open->second->push_back(std::move(statement));
    if (open->second->size() >= most_per_batch) open_batches.erase(open);
    return;
  }
  auto fresh = std::make_shared<std::vector<caller_statement>>();
  fresh->push_back(std::move(statement));
  const bool deferred = defer_([this, fresh] {
    std::erase_if(open_batches, [&](const auto& entry) { return entry.second == fresh; });
    run(*fresh);
  });
  if (!deferred) {
    run(*fresh);
    return;
  }
  open_batches.emplace_back(this, std::move(fresh));
}

void caller_batches::run(std::vector<caller_statement>& statements) {
  auto lease = database_.acquire();
  if (!lease) {
    for (caller_statement& each : statements) each.done(lease.failure());
    return;
  }
  run_as_callers(*lease.value(), statements);
}

}  // namespace fernholt::db
