/*
 * Opens a data request by checking the caller, the query, the profile, the media and the
 * preferences in turn, and runs statements as the caller, mapping database failures to API errors.
 * open_request stops at the first failure, so a rejected caller is reported before any header
 * problem. Statement failures pass through statement_failed, which invalidates the cached
 * catalogue on PostgreSQL's undefined column, table and function states. answer_as_caller hands
 * the statement to a batch and returns a pending response that the batch's callback fills;
 * run_as_caller runs work on a given connection inside a transaction.
 */
#include "rest/request_flow.h"

#include <optional>

#include "db/transaction.h"
#include "http/log.h"
#include "rest/answers.h"
#include "rest/caller.h"
#include "rest/errors.h"
#include "rest/form_query.h"

namespace fernholt::rest {
namespace {

bool holds_nul(const query_pairs& query) {
  for (const auto& [name, value] : query) {
    if (name.find('\0') != std::string::npos || value.find('\0') != std::string::npos) return true;
  }
  return false;
}

}  // namespace

result<data_request, api_error> open_request(const http::request& incoming,
                                             const services& shared) {
  auto who = request_caller(incoming, shared.keys);
  if (!who) return who.failure();
  query_pairs query = form_query(incoming.raw_query);
  // PostgreSQL text cannot hold NUL, and the client library would cut the value there.
  if (holds_nul(query)) {
    return rest_error(400, "22021", "invalid byte sequence for encoding \"UTF8\": 0x00");
  }
  auto profile = check_profile(incoming);
  if (!profile) return profile.failure();
  auto accept = negotiate_media(incoming.header("Accept"));
  if (!accept) return accept.failure();
  preferences prefer = parse_preferences(incoming.headers, shared.tx_end_override);
  // Strict handling with unknown preferences refuses the request before any statement runs.
  if (auto understood = check_strict(prefer); !understood) return understood.failure();
  return data_request{std::move(who).value(), accept.value(), std::move(prefer), std::move(query)};
}

api_error unavailable(const db::db_error& failure) {
  http::log_line("rest: database unavailable: " + failure.sqlstate + " " + failure.message);
  return rest_error(503, "PGRST001", "Database client error. Retrying the connection.");
}

api_error database_error(const db::db_error& failure, bool anonymous) {
  // Class 08 is PostgreSQL's connection-exception class; it becomes a logged 503 rather than a
  // mapped database error.
  if (failure.sqlstate.starts_with("08")) return unavailable(failure);
  return from_database(failure, anonymous);
}

namespace {

api_error statement_failed(const db::db_error& failure, bool anonymous, catalogue_cache& cache) {
  // An undefined column, table or function suggests the cached schema no longer matches the
  // database, so it is invalidated; the current request still fails with the mapped error.
  if (failure.sqlstate == "42703" || failure.sqlstate == "42P01" || failure.sqlstate == "42883") {
    cache.invalidate();
  }
  return database_error(failure, anonymous);
}

}  // namespace

result<db::rows, api_error> execute(db::connection& conn, const statement& sql, bool anonymous,
                                    catalogue_cache& cache) {
  auto done = conn.exec(sql.sql, sql.params);
  if (done) return std::move(done).value();
  return statement_failed(done.failure(), anonymous, cache);
}

http::response answer_as_caller(db::caller_batches& batches, db::caller who, statement sql,
                                catalogue_cache& cache, db::access mode,
                                std::function<http::response(const db::rows&)> answer) {
  // The shared pointer is captured by value in the callback so the reply lives until the batch
  // finishes; the cache is captured by reference and must outlive the batch.
  auto later = std::make_shared<http::later_reply>();
  // Only the role `anon` counts as anonymous for error mapping.
  const bool anonymous = who.role == "anon";
  batches.submit(
      {std::move(who), std::move(sql.sql), std::move(sql.params), mode,
       [later, &cache, anonymous, answer = std::move(answer)](db::db_result<db::rows> done) {
         later->deliver_made([&] {
           if (done) return answer(done.value());
           return error_response(statement_failed(done.failure(), anonymous, cache));
         });
       }});
  return http::response::pending(std::move(later));
}

result<nothing, api_error> run_as_caller(
    db::connection& conn, const data_request& request,
    const std::function<result<nothing, api_error>(db::connection&)>& work) {
  const auto failed = [&](const db::db_error& failure) {
    return database_error(failure, request.anonymous());
  };
  // Unless the client asked for a rollback, beginning, running the work and ending are left to
  // db::in_transaction.
  if (!request.prefer.rolls_back()) return db::in_transaction(conn, request.who, work, failed);
  // With `tx=rollback` the work's own result is returned, success or failure, and no commit is
  // issued.
  auto opened = db::transaction::begin(conn, request.who);
  if (!opened) return failed(opened.failure());
  // Left without a commit, the transaction rolls back as it goes out of scope.
  return work(conn);
}

}  // namespace fernholt::rest
