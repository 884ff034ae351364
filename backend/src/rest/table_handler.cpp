/*
 * Serves table and view requests: handle_table opens the request and parses its query, then sends
 * GET and HEAD to read_rows and every other method to write_rows. Both plan SQL against the cached
 * catalogue through plan_request, and when planning cannot go ahead yet the request is started
 * over through again_off_loop. Reads go out through the caller batches, and their callback turns
 * the one result row into status, body and Content-Range. Writes lease a pooled connection and run
 * every planned statement inside run_as_caller, so the row-count checks after the statements can
 * still undo them.
 */
#include "rest/table_handler.h"

#include <nlohmann/json.hpp>

#include "http/loop.h"
#include "rest/answers.h"
#include "rest/errors.h"
#include "rest/query_grammar.h"
#include "rest/read_sql.h"
#include "rest/request_flow.h"
#include "rest/resolve.h"
#include "rest/write_sql.h"

namespace fernholt::rest {
namespace {

// Status 400 with code PGRST102, shared by every body that is not the JSON expected.
api_error invalid_body() { return rest_error(400, "PGRST102", "Empty or invalid json"); }

// Keys come in nlohmann::json's iteration order, which for its default object type is sorted by
// key.
std::vector<std::string> keys_of(const nlohmann::json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// The body of a POST: one object or an array of objects.
result<body_rows, api_error> insert_rows(const std::string& raw) {
  // With exceptions off, bad JSON parses to a discarded value, which is neither an object nor an
  // array and so ends in invalid_body.
  const auto parsed = nlohmann::json::parse(raw, nullptr, false);
  body_rows rows;
  if (parsed.is_object()) {
    // A single object is wrapped as a one-element array so that the SQL always reads an array;
    // {"a":1} becomes [{"a":1}].
    rows.json = "[" + raw + "]";
    rows.keys.push_back(keys_of(parsed));
    return rows;
  }
  if (!parsed.is_array()) return invalid_body();
  // Each element must be an object: one number or nested array fails the whole body. An empty
  // array passes, with no keys at all.
  for (const auto& element : parsed) {
    if (!element.is_object()) return invalid_body();
    rows.keys.push_back(keys_of(element));
  }
  // The raw text is kept rather than serialised again, so the statement binds the body as it was
  // sent.
  rows.json = raw;
  return rows;
}

// PostgREST's hosts refuse an UPDATE or DELETE without any filter, so that a forgotten condition
// cannot rewrite or empty a whole table.
result<nothing, api_error> require_filter(const table_query& query, std::string_view verb) {
  // Only filters on the root node (the empty path) count; filters on embedded resources do not
  // satisfy the rule.
  const auto root = query.nodes.find("");
  if (root != query.nodes.end() && !root->second.filters.empty()) return nothing{};
  return rest_error(400, "21000", std::string(verb) + " requires a WHERE clause");
}

// Planning needs the catalogue loaded first: the request starts over where waiting for that holds
// up no other connection.
http::response again_off_loop(const http::request& incoming, const services& shared,
                              catalogue_cache& cache) {
  // The request is copied into the lambda, while shared and cache are captured by reference and so
  // must stay alive until it runs.
  return http::continue_lengthy(
      [again = incoming, &shared, &cache]() mutable { return handle_table(again, shared, cache); });
}

http::response read_rows(const http::request& incoming, data_request request,
                         const services& shared, catalogue_cache& cache, const table_query& query) {
  // A malformed Range header is refused before any planning.
  auto range = parse_range(incoming.header("Range"));
  if (!range) return error_response(range.failure());
  // This window's offset is what the status and Content-Range are later counted from.
  const page window = page_window(query, range.value(), max_rows);
  // HEAD builds no body; table rows are never scalar.
  const statement_shape shape{incoming.method != "HEAD", request.accept.single_object,
                              request.accept.strip_nulls, false};
  const bool count = request.prefer.count != preferences::counting::none;
  const std::string table(incoming.param("table"));
  auto planned =
      plan_request<statement>(cache, [&](const catalogue& schema) -> result<statement, api_error> {
        auto relation = resolve_relation(schema, table);
        if (!relation) return relation.failure();
        return build_read(schema, *relation.value(), query, window, count, shape);
      });
  // An empty result means planning could not run yet; a present one holds either the statement or
  // a planning error.
  if (!planned) return again_off_loop(incoming, shared, cache);
  if (!*planned) return error_response(planned->failure());

  // The statement joins the caller batches, and the lambda turns the one row of its final SELECT
  // into the response.
  return answer_as_caller(shared.batches, std::move(request.who), std::move(*planned).value(),
                          cache, db::access::read_write,
                          [single = shape.single, offset = window.offset,
                           prefer = std::move(request.prefer)](const db::rows& executed) {
                            const row_result rows = read_row_result(executed);
                            // A singular response demands exactly one row; zero or several rows
                            // become an error.
                            if (single && rows.page_total != 1)
                              return error_response(not_one_row(rows.page_total));
                            // status_of_read chooses the status from the offset, the page size and
                            // the total, or refuses the range outright.
                            const auto status = status_of_read(offset, rows.page_total, rows.total);
                            if (status.refused) return error_response(*status.refused);
                            // The range runs from offset to offset + page_total - 1: offset 10
                            // with 5 rows gives 10 to 14, and an empty page gives 10 to 9.
                            return rows_response(
                                status.status, rows.body.value_or(""), single,
                                content_range(offset, offset + rows.page_total - 1, rows.total),
                                prefer);
                          });
}

http::response write_rows(const http::request& incoming, const data_request& request,
                          const services& shared, catalogue_cache& cache,
                          const table_query& query) {
  const bool inserting = incoming.method == "POST";
  const bool representation = request.prefer.return_pref == preferences::returned::representation;
  const statement_shape shape{true, request.accept.single_object, request.accept.strip_nulls,
                              false};
  const std::string table(incoming.param("table"));

  // Only one of these is filled: inserted for POST, patched_keys for PATCH.
  body_rows inserted;
  std::vector<std::string> patched_keys;
  if (inserting) {
    auto rows = insert_rows(incoming.body);
    if (!rows) return error_response(rows.failure());
    inserted = std::move(rows).value();
  } else if (incoming.method == "PATCH") {
    // A PATCH body must be one object; its keys are the columns set unless ?columns names them.
    const auto object = nlohmann::json::parse(incoming.body, nullptr, false);
    if (!object.is_object()) return error_response(invalid_body());
    patched_keys = keys_of(object);
  }
  // Every write but an insert must carry a root filter, and this is checked before any SQL is
  // planned.
  if (!inserting) {
    auto filtered = require_filter(query, incoming.method == "PATCH" ? "UPDATE" : "DELETE");
    if (!filtered) return error_response(filtered.failure());
  }

  using plan = std::vector<statement>;
  // Planning yields a list of statements: an insert may need several, and an update with nothing
  // to set needs none.
  auto planned = plan_request<plan>(cache, [&](const catalogue& schema) -> result<plan, api_error> {
    auto resolved = resolve_relation(schema, table);
    if (!resolved) return resolved.failure();
    const relation_info* relation = resolved.value();
    if (inserting) {
      return build_insert(schema, *relation, query, request.prefer, inserted, representation,
                          shape);
    }
    if (incoming.method == "DELETE") {
      auto removal = build_delete(schema, *relation, query, representation, shape);
      if (!removal) return removal.failure();
      return plan{std::move(removal).value()};
    }
    auto update =
        build_update(schema, *relation, query, incoming.body, patched_keys, representation, shape);
    if (!update) return update.failure();
    // An update with no columns plans no statement, so the loop below runs nothing and written
    // stays 0.
    return update.value() ? plan{*update.value()} : plan{};
  });
  if (!planned) return again_off_loop(incoming, shared, cache);
  if (!*planned) return error_response(planned->failure());

  // Writes lease a connection of their own instead of using the caller batches, so the checks
  // after the statements can still undo them.
  auto lease = shared.database.acquire();
  // No free connection becomes an unavailable error.
  if (!lease) return error_response(unavailable(lease.failure()));
  // Upsert statements always answer a row (see build_insert), which tells the new rows apart.
  const bool upsert = inserting && request.prefer.on_duplicate != preferences::resolution::none;
  // Counters over all the statements: rows written and, for upserts, rows newly inserted.
  std::int64_t written = 0;
  std::int64_t created_rows = 0;
  // This is the body when no statement result supplies one: an empty array, or nothing for a
  // single object.
  std::string body = representation && !shape.single ? "[]" : "";
  auto done = run_as_caller(*lease.value(), request,
                            [&](db::connection& inside) -> result<nothing, api_error> {
                              for (const auto& sql : planned->value()) {
                                auto executed = execute(inside, sql, request.anonymous(), cache);
                                if (!executed) return executed.failure();
                                // Statements that return rows end in the one-row SELECT, so counts
                                // come from it; the others report the rows they affected.
                                if (representation || upsert) {
                                  auto rows = read_row_result(executed.value());
                                  written += rows.page_total;
                                  created_rows += rows.inserted.value_or(0);
                                  // A NULL body keeps the earlier value; with a representation
                                  // there is only one statement, so this ends up as its body.
                                  if (representation) body = rows.body.value_or(body);
                                } else {
                                  written += executed.value().affected();
                                }
                              }
                              // One object was asked for: anything else undoes the write.
                              if (shape.single && written != 1) return not_one_row(written);
                              // So does touching more rows than the client allowed (inserts are not
                              // bounded).
                              if (!inserting) return check_max_affected(request.prefer, written);
                              // An insert that passed the single-object check needs nothing more.
                              return nothing{};
                            });
  if (!done) return error_response(done.failure());

  // Counting is reported only when asked for, and then the total of a write is the number of rows
  // written.
  const bool count = request.prefer.count != preferences::counting::none;
  const std::optional<std::int64_t> total = count ? std::optional(written) : std::nullopt;
  // An insert reports the range 1 to 0 with its total; other writes report 0 to written - 1, so 3
  // rows give 0 to 2.
  const std::string range =
      inserting ? content_range(1, 0, total) : content_range(0, written - 1, total);
  // An upsert that only met rows that were there already created nothing.
  const unsigned created = upsert && created_rows == 0 ? 200 : 201;
  // POST answers 201, or 200 for an upsert that created nothing; other writes answer 200 with a
  // representation and 204 without.
  const unsigned status = inserting ? created : (representation ? 200 : 204);
  if (representation) return rows_response(status, body, shape.single, range, request.prefer);
  // Without a representation the response has no body but still carries Content-Range and any
  // preferences applied.
  auto made = http::response::empty(status);
  made.headers.emplace("Content-Range", range);
  const std::string applied = request.prefer.applied();
  if (!applied.empty()) made.headers.emplace("Preference-Applied", applied);
  return made;
}

}  // namespace

http::response handle_table(http::request& incoming, const services& shared,
                            catalogue_cache& cache) {
  auto request = open_request(incoming, shared);
  if (!request) return error_response(request.failure());
  auto query = parse_table_query(request.value().query);
  if (!query) return error_response(query.failure());
  if (incoming.method == "GET" || incoming.method == "HEAD") {
    return read_rows(incoming, std::move(request).value(), shared, cache, query.value());
  }
  return write_rows(incoming, request.value(), shared, cache, query.value());
}

}  // namespace fernholt::rest
