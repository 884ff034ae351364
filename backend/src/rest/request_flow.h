#pragma once

#include <functional>
#include <memory>

#include "common/result.h"
#include "db/caller_batch.h"
#include "db/claims.h"
#include "db/connection.h"
#include "http/api_error.h"
#include "http/message.h"
#include "rest/catalogue_cache.h"
#include "rest/preferences.h"
#include "rest/query_grammar.h"
#include "rest/sql_text.h"
#include "security/tokens.h"

namespace fernholt::rest {

// What every data request settles before it touches the database: who it acts as, what it
// accepts, and what it prefers.
struct data_request {
  db::caller who;
  media accept;
  preferences prefer;
  query_pairs query;  // decoded as a form (see form_query)

  [[nodiscard]] bool anonymous() const { return who.role == "anon"; }
};
result<data_request, api_error> open_request(const http::request& incoming,
                                             const security::token_keys& keys);

// The catalogue for planning a request, then the plan. When planning fails on a name the
// catalogue does not know, the catalogue is read again (the schema may be newer than it) and the
// request planned once more.
template <class Plan>
result<Plan, api_error> plan_request(
    catalogue_cache& cache, db::connection& conn,
    const std::function<result<Plan, api_error>(const catalogue&)>& plan);

// Runs `work` in one transaction as the caller. A failure of the work (a database error turned
// into an API error, or a refusal such as PGRST116 for a write) rolls the transaction back.
result<nothing, api_error> run_as_caller(
    db::connection& conn, const data_request& request,
    const std::function<result<nothing, api_error>(db::connection&)>& work);

// One statement; a database error becomes the API error PostgreSQL's code calls for. An error
// about an undefined object marks the catalogue stale.
result<db::rows, api_error> execute(db::connection& conn, const statement& sql, bool anonymous,
                                    catalogue_cache& cache);

// One statement in its own transaction as the caller, for statements whose result needs no
// decision before the commit: it travels to the server with those of the other requests at hand
// (db::caller_batches), and `answer` makes the reply from its rows once they come. Errors as for
// execute. The reply is pending (http::later_reply).
http::response answer_as_caller(db::caller_batches& batches, db::caller who, statement sql,
                                catalogue_cache& cache, db::access mode,
                                std::function<http::response(const db::rows&)> answer);

// The API error for a database failure outside any statement (connecting, the catalogue).
api_error unavailable(const db::db_error& failure);

api_error database_error(const db::db_error& failure, bool anonymous);

template <class Plan>
result<Plan, api_error> plan_request(
    catalogue_cache& cache, db::connection& conn,
    const std::function<result<Plan, api_error>(const catalogue&)>& plan) {
  auto schema = cache.current(conn);
  if (!schema) return unavailable(schema.failure());
  auto planned = plan(*schema.value());
  if (planned || !names_unknown_object(planned.failure())) return planned;
  auto fresh = cache.refresh(conn, *schema.value());
  if (!fresh) return unavailable(fresh.failure());
  return plan(*fresh.value());
}

}  // namespace fernholt::rest
