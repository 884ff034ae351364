#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "common/result.h"
#include "db/caller_batch.h"
#include "db/claims.h"
#include "db/connection.h"
#include "http/api_error.h"
#include "http/loop.h"
#include "http/message.h"
#include "rest/catalogue_cache.h"
#include "rest/preferences.h"
#include "rest/query_grammar.h"
#include "rest/services.h"
#include "rest/sql_text.h"
#include "rest/unknown_names.h"
#include "security/tokens.h"

namespace fernholt::rest {

// What every data request settles before it touches the database: who it acts as, what it
// accepts, and what it prefers (refused as a whole when it asks for strict handling of
// preferences that are not understood).
struct data_request {
  db::caller who;
  media accept;
  preferences prefer;
  query_pairs query;  // decoded as a form (see form_query)

  [[nodiscard]] bool anonymous() const { return who.role == "anon"; }
};
result<data_request, api_error> open_request(const http::request& incoming, const services& shared);

// The plan for a request, from the catalogue. When planning fails on a name the catalogue does not
// know, the catalogue is read again (the schema may be newer than it) and the request planned once
// more. A load leases a connection, reads pg_catalog and may wait for its turn, which an event
// loop must not: there, when planning needs a load, the answer is nullopt, and the caller goes on
// through http::continue_lengthy, where planning may load. A plan must not point into the
// catalogue, which a newer one may replace, and free, as soon as planning is over.
template <class Plan>
std::optional<result<Plan, api_error>> plan_request(
    catalogue_cache& cache, const std::function<result<Plan, api_error>(const catalogue&)>& plan);

// Runs `work` in one transaction as the caller. A failure of the work (a database error turned
// into an API error, or a refusal such as PGRST116 for a write) rolls the transaction back; so
// does a request that asked for it (`tx=rollback`, where allowed), once the work succeeded.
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
std::optional<result<Plan, api_error>> plan_request(
    catalogue_cache& cache, const std::function<result<Plan, api_error>(const catalogue&)>& plan) {
  if (http::on_event_loop()) {
    const auto schema = cache.at_hand();
    if (!schema) return std::nullopt;
    auto planned = plan(*schema);
    if (!planned && names_unknown_object(planned.failure())) return std::nullopt;
    return planned;
  }
  auto schema = cache.current();
  if (!schema) return unavailable(schema.failure());
  auto planned = plan(*schema.value());
  if (planned || !names_unknown_object(planned.failure())) return planned;
  auto fresh = cache.refresh(*schema.value());
  if (!fresh) return unavailable(fresh.failure());
  return plan(*fresh.value());
}

}  // namespace fernholt::rest
