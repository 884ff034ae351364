/*
 * Wraps libpq: rows owns a PGresult and reads its values as text, connection owns a PGconn and
 * runs statements. exec prepares each new SQL text once under a generated fhN name and reuses it,
 * up to prepared_limit names, after which statements run unprepared. A pipeline goes out through
 * send_pipeline; its results are gathered either blocking in exec_pipeline or piecewise with
 * flush_pipeline and read_pipeline, and finish_pipeline matches them to the statements. A failure
 * inside exec_pipeline ends in abandon, which drops the connection and its cache of names.
 */
#include "db/connection.h"

#include <algorithm>

namespace fernholt::db {
namespace {

std::string field(const PGresult* result, int code) {
  const char* value = PQresultErrorField(result, code);
  return value == nullptr ? std::string() : std::string(value);
}

db_error connection_failure(PGconn* conn) {
  return db_error{"08006", conn != nullptr ? PQerrorMessage(conn) : "no connection", "", ""};
}

// On success rows takes ownership of the result; on failure the server's diagnostic fields are
// copied and the result cleared. A failure without a SQLSTATE is reported as a connection failure
// instead.
db_result<rows> checked(PGresult* result, PGconn* conn) {
  const ExecStatusType status = PQresultStatus(result);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return rows(result);
  db_error failure{field(result, PG_DIAG_SQLSTATE), field(result, PG_DIAG_MESSAGE_PRIMARY),
                   field(result, PG_DIAG_MESSAGE_DETAIL), field(result, PG_DIAG_MESSAGE_HINT)};
  if (failure.sqlstate.empty()) failure = connection_failure(conn);
  PQclear(result);
  return failure;
}

// Enough for every request shape the endpoints build; past it statements run unprepared rather
// than growing the server's memory without bound.
constexpr std::size_t prepared_limit = 512;

}  // namespace

rows::rows(PGresult* owned) : result_(owned, PQclear) {}

int rows::count() const { return PQntuples(result_.get()); }

int rows::columns() const { return PQnfields(result_.get()); }

std::string_view rows::column_name(int column) const { return PQfname(result_.get(), column); }

std::optional<std::string_view> rows::get(int row, int column) const {
  if (PQgetisnull(result_.get(), row, column)) return std::nullopt;
  return std::string_view(PQgetvalue(result_.get(), row, column),
                          static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

// A NULL reads as an empty string, indistinguishable here from an empty value.
std::string_view rows::value(int row, int column) const { return get(row, column).value_or(""); }

long long rows::affected() const {
  const char* tuples = PQcmdTuples(result_.get());
  // An empty count from PQcmdTuples, as for commands that report none, reads as 0.
  return tuples == nullptr || *tuples == '\0' ? 0 : std::stoll(tuples);
}

connection::connection(PGconn* owned) : conn_(owned, PQfinish) {}

db_result<rows> connection::exec(std::string_view sql, const std::vector<param>& params) {
  if (!healthy()) return connection_failure(conn_.get());
  std::vector<const char*> values;
  values.reserve(params.size());
  // An absent parameter is sent as SQL NULL; types are left for the server to infer and results
  // come back as text.
  for (const auto& value : params) values.push_back(value ? value->c_str() : nullptr);
  const int count = static_cast<int>(values.size());
  std::string text(sql);

  auto known = prepared_.find(text);
  // A new SQL text is prepared only while the cache has room; the counter grows even when
  // preparing fails, so names are never reused.
  if (known == prepared_.end() && prepared_.size() < prepared_limit) {
    std::string name = "fh" + std::to_string(next_statement_++);
    PGresult* made = PQprepare(conn_.get(), name.c_str(), text.c_str(), count, nullptr);
    if (made == nullptr) return connection_failure(conn_.get());
    auto preparing = checked(made, conn_.get());
    // A failed prepare, such as a syntax error, is returned without caching, so the next call
    // tries preparing again.
    if (!preparing) return preparing.failure();
    known = prepared_.emplace(std::move(text), std::move(name)).first;
  }
  PGresult* result = known != prepared_.end()
                         ? PQexecPrepared(conn_.get(), known->second.c_str(), count, values.data(),
                                          nullptr, nullptr, 0)
                         : PQexecParams(conn_.get(), text.c_str(), count, nullptr, values.data(),
                                        nullptr, nullptr, 0);
  if (result == nullptr) return connection_failure(conn_.get());
  auto outcome = checked(result, conn_.get());
  // A table changed under a prepared statement ("cached plan must not change result type"):
  // forget it, so the next request of this shape prepares it afresh.
  if (!outcome && outcome.failure().sqlstate == "0A000" && known != prepared_.end()) {
    prepared_.erase(known);
  }
  return outcome;
}

db_result<std::vector<piped_result>> connection::exec_pipeline(
    std::span<const batch_statement> statements) {
  // Any failure while sending or receiving drops the connection, since a half-read pipeline leaves
  // the protocol state unknown.
  auto sent = send_pipeline(statements);
  if (!sent) return abandon();
  pipeline_in_flight& flight = sent.value();
  // A blocking connection: each PQgetResult waits for its part of the answer.
  while (true) {
    auto taken = take_result(flight);
    if (!taken) return abandon();
    if (taken.value()) break;
  }
  auto finished = finish_pipeline(statements, flight);
  if (!finished) return abandon();
  return finished;
}

// Every result is kept, nulls included, because finish_pipeline uses the nulls to tell one
// command's results from the next. Returns true once the sync result arrives.
db_result<bool> connection::take_result(pipeline_in_flight& flight) {
  PGresult* result = PQgetResult(conn_.get());
  // Two nulls in a row: the connection has nothing more to give (it broke).
  if (result == nullptr && !flight.arrived.empty() && !flight.arrived.back()) {
    return connection_failure(conn_.get());
  }
  flight.arrived.emplace_back(result, PQclear);
  return result != nullptr && PQresultStatus(result) == PGRES_PIPELINE_SYNC;
}

db_result<pipeline_in_flight> connection::send_pipeline(
    std::span<const batch_statement> statements) {
  if (!healthy()) return connection_failure(conn_.get());
  PGconn* native = conn_.get();
  if (PQenterPipelineMode(native) != 1) return connection_failure(native);

  // Statements seen for the first time are prepared within the batch; they join prepared_ once
  // the server has accepted them.
  pipeline_in_flight flight;
  flight.preparing.reserve(statements.size());
  // Counts names made within this batch, so the cache limit counts them before they join
  // prepared_.
  std::size_t new_names = 0;
  bool sent = true;
  std::vector<const char*> values;
  for (const batch_statement& each : statements) {
    values.clear();
    for (const param& value : each.params) values.push_back(value ? value->c_str() : nullptr);
    const int count = static_cast<int>(values.size());
    std::string text(each.sql);
    const auto known = prepared_.find(text);
    std::optional<std::pair<std::string, std::string>> fresh;
    if (known == prepared_.end() && prepared_.size() + new_names < prepared_limit) {
      fresh.emplace(text, "fh" + std::to_string(next_statement_++));
      ++new_names;
      sent = PQsendPrepare(native, fresh->second.c_str(), text.c_str(), count, nullptr) == 1;
    }
    const char* name = fresh ? fresh->second.c_str()
                             : (known != prepared_.end() ? known->second.c_str() : nullptr);
    if (sent) {
      sent = name != nullptr
                 ? PQsendQueryPrepared(native, name, count, values.data(), nullptr, nullptr, 0) == 1
                 : PQsendQueryParams(native, text.c_str(), count, nullptr, values.data(), nullptr,
                                     nullptr, 0) == 1;
    }
    // One entry per statement sent, empty when nothing was prepared; finish_pipeline reads as many
    // commands as this holds.
    flight.preparing.push_back(std::move(fresh));
    if (!sent) break;
  }
  // Without the sync the server would not answer, so a failed send ends the pipeline as a
  // connection failure.
  if (!sent || PQpipelineSync(native) != 1) return connection_failure(native);
  return flight;
}

db_result<bool> connection::flush_pipeline() {
  const int left = PQflush(conn_.get());
  if (left < 0 || PQstatus(conn_.get()) != CONNECTION_OK) return connection_failure(conn_.get());
  // True when everything queued has been written, false when some still waits for the socket.
  return left == 0;
}

db_result<bool> connection::read_pipeline(pipeline_in_flight& flight) {
  PGconn* native = conn_.get();
  // libpq closes a connection whose server went away; what arrived before no longer counts.
  if (PQconsumeInput(native) != 1 || PQstatus(native) != CONNECTION_OK) {
    return connection_failure(native);
  }
  // Takes only results available without blocking: returns true at the sync, false when more input
  // is needed.
  while (PQisBusy(native) == 0) {
    auto taken = take_result(flight);
    if (!taken || taken.value()) return taken;
  }
  return false;
}

// For two statements where only the first was new, arrived holds prepare, null, execute, null,
// execute, null, sync; the loop takes the prepare, then each execution, leaving next at the sync.
db_result<std::vector<piped_result>> connection::finish_pipeline(
    std::span<const batch_statement> statements, pipeline_in_flight& flight) {
  PGconn* native = conn_.get();
  // Each command's results end with a null. After the first error the server skips everything
  // up to the sync, which libpq reports as aborted commands.
  std::size_t next = 0;
  std::optional<std::size_t> failed_at;
  bool complete = true;
  // Only the first error is recorded; aborted results after it are skipped, so later statements
  // end with neither answer nor failure.
  const auto take = [&](std::size_t index, piped_result& into) {
    while (next < flight.arrived.size() && flight.arrived[next]) {
      PGresult* result = flight.arrived[next++].release();
      if (PQresultStatus(result) == PGRES_PIPELINE_SYNC) {
        complete = false;  // the answer ended before this statement's
        PQclear(result);
        return;
      }
      if (PQresultStatus(result) == PGRES_PIPELINE_ABORTED) {
        PQclear(result);
        continue;
      }
      auto outcome = checked(result, native);
      if (!outcome && !failed_at) {
        into.failure = outcome.failure();
        failed_at = index;
      } else if (outcome && !into.answer && !into.failure) {
        into.answer = std::move(outcome).value();
      }
    }
    ++next;  // the null that ends the command
  };
  std::vector<piped_result> outcomes(flight.preparing.size());
  for (std::size_t i = 0; i < flight.preparing.size() && complete; ++i) {
    if (flight.preparing[i]) {
      // A name joins prepared_ only when its prepare succeeded and no earlier statement had
      // failed, since after a failure the server skips the prepare and the name does not exist
      // there.
      const bool clean_before = !failed_at;
      piped_result made;
      take(i, made);
      if (made.failure) {
        outcomes[i].failure = std::move(made.failure);
      } else if (clean_before && !failed_at) {
        prepared_.emplace(flight.preparing[i]->first, flight.preparing[i]->second);
      }
    }
    take(i, outcomes[i]);
  }
  // After the last statement exactly one result must remain, the sync; anything else means the
  // answer did not match what was sent.
  const bool synced = complete && next + 1 == flight.arrived.size() && flight.arrived[next] &&
                      PQresultStatus(flight.arrived[next].get()) == PGRES_PIPELINE_SYNC;
  flight.arrived.clear();
  if (!synced || PQexitPipelineMode(native) != 1) return connection_failure(native);

  if (failed_at) {
    // A table changed under a prepared statement: prepare it afresh next time.
    if (outcomes[*failed_at].failure->sqlstate == "0A000")
      prepared_.erase(std::string(statements[*failed_at].sql));
    const PGTransactionStatusType state = PQtransactionStatus(native);
    // After a failure the transaction the batch opened may still be open or aborted on the server;
    // ROLLBACK, run after leaving pipeline mode, returns the session to idle.
    if (state == PQTRANS_INERROR || state == PQTRANS_INTRANS) exec("ROLLBACK");
  } else if (outcomes.size() != statements.size() ||
             std::any_of(outcomes.begin(), outcomes.end(),
                         [](const piped_result& each) { return !each.answer; })) {
    // With no failure every statement must have its answer; a missing one means the connection
    // broke.
    return connection_failure(native);
  }
  return outcomes;
}

// The error is taken before the reset, as its message comes from the connection; cached names
// belonged to the dropped session and are forgotten with it.
db_error connection::abandon() {
  db_error failure = connection_failure(conn_.get());
  conn_.reset();
  prepared_.clear();
  return failure;
}

// PQexec without parameters can run several statements in one text; only the last result is
// returned, and nothing is prepared.
db_result<rows> connection::exec_script(std::string_view sql) {
  if (!healthy()) return connection_failure(conn_.get());
  const std::string text(sql);
  PGresult* result = PQexec(conn_.get(), text.c_str());
  if (result == nullptr) return connection_failure(conn_.get());
  return checked(result, conn_.get());
}

std::string connection::literal(std::string_view value) const {
  // Quotes and escapes according to the connection's encoding; the text is copied so libpq's
  // buffer can be freed.
  char* quoted = PQescapeLiteral(conn_.get(), value.data(), value.size());
  if (quoted == nullptr) return "NULL";
  std::string text(quoted);
  PQfreemem(quoted);
  return text;
}

// False after abandon, once the connection is gone, or when libpq has marked it bad.
bool connection::healthy() const { return conn_ && PQstatus(conn_.get()) == CONNECTION_OK; }

}  // namespace fernholt::db
