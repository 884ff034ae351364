#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/result.h"

namespace fernholt::db {

// A failed statement, with PostgreSQL's own fields so that callers can pass its code through.
struct db_error {
  std::string sqlstate;  // e.g. "22P02"; "08006" when the connection itself failed
  std::string message;
  std::string detail;
  std::string hint;
};

// One statement's rows. Values are text (PostgreSQL's text output); null is nullopt.
class rows {
 public:
  explicit rows(PGresult* owned);
  [[nodiscard]] int count() const;
  [[nodiscard]] int columns() const;
  [[nodiscard]] std::string_view column_name(int column) const;
  [[nodiscard]] std::optional<std::string_view> get(int row, int column) const;
  [[nodiscard]] std::string_view value(int row, int column) const;  // "" for null
  [[nodiscard]] long long affected() const;                         // rows an update touched

 private:
  std::shared_ptr<PGresult> result_;
};

using param = std::optional<std::string>;  // nullopt binds SQL NULL

// A pipeline sent and not yet wholly answered: what it prepares, and the results so far (a null
// ends each command's results, as PQgetResult gives them).
struct pipeline_in_flight {
  std::vector<std::optional<std::pair<std::string, std::string>>> preparing;
  std::vector<std::unique_ptr<PGresult, void (*)(PGresult*)>> arrived;
};

template <class T>
using db_result = fernholt::result<T, db_error>;

// One statement of a batch: its SQL and its text parameters.
struct batch_statement {
  std::string_view sql;
  std::span<const param> params;
};

// What became of one statement of a pipeline: its rows, its failure, or neither when the server
// skipped it because an earlier statement failed.
struct piped_result {
  std::optional<rows> answer;
  std::optional<db_error> failure;
};

class connection {
 public:
  explicit connection(PGconn* owned);
  // Runs one statement with text parameters ($1, $2 ...). Values never enter the SQL text.
  // Statements are prepared once per connection (requests of one shape share the SQL text), so
  // PostgreSQL parses and plans each shape once instead of on every request.
  db_result<rows> exec(std::string_view sql, const std::vector<param>& params = {});
  // Sends the statements together and waits once (libpq's pipeline mode): a round trip to the
  // server costs more than most statements do. Answers what became of each one, in order. The
  // server skips everything after a failure; a transaction the failure left open is rolled back.
  // A failure of the connection itself is the only error.
  db_result<std::vector<piped_result>> exec_pipeline(std::span<const batch_statement> statements);
  // exec_pipeline in steps, for a caller that waits for the socket (native()) itself, with the
  // connection in nonblocking mode: send, then flush until it answers true (waiting for the
  // socket to take more), then read until it answers true (waiting for more to arrive), then
  // finish. The statements must be the ones sent. After a failed step the connection is of no
  // further use (its owner closes it).
  db_result<pipeline_in_flight> send_pipeline(std::span<const batch_statement> statements);
  db_result<bool> flush_pipeline();
  db_result<bool> read_pipeline(pipeline_in_flight& flight);
  db_result<std::vector<piped_result>> finish_pipeline(std::span<const batch_statement> statements,
                                                       pipeline_in_flight& flight);
  // Runs several statements in one round trip (the simple protocol; no parameters), answering
  // the last statement's rows. Values must come in through `literal`.
  db_result<rows> exec_script(std::string_view sql);
  // A value quoted as an SQL string literal by libpq, for exec_script.
  [[nodiscard]] std::string literal(std::string_view value) const;
  [[nodiscard]] bool healthy() const;
  [[nodiscard]] PGconn* native() const { return conn_.get(); }

 private:
  std::unique_ptr<PGconn, void (*)(PGconn*)> conn_;
  // The next result of a pipeline into `flight`; true when it was the end (the sync).
  db_result<bool> take_result(pipeline_in_flight& flight);
  // Closes a connection left in an unknown state (a batch cut short); the pool replaces it.
  db_error abandon();
  std::unordered_map<std::string, std::string> prepared_;  // SQL text -> statement name
  std::size_t next_statement_ = 0;
};

}  // namespace fernholt::db
