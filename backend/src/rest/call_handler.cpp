#include "rest/call_handler.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "http/loop.h"
#include "rest/answers.h"
#include "rest/call_sql.h"
#include "rest/errors.h"
#include "rest/query_grammar.h"
#include "rest/request_flow.h"

namespace fernholt::rest {
namespace {

// What a call needs of the function it chose, copied: the catalogue it was found in may be
// replaced, and freed, as soon as planning is over.
struct call_plan {
  statement sql;
  bool read_only = false;
  bool returns_nothing = false;
  bool returns_set = false;
  page window;
};

// In a query string, the parameters named like an argument of some overload of the function are
// arguments; the rest filter, order and shape its rows.
void split_query(const catalogue& schema, std::string_view name, const query_pairs& query,
                 call_arguments& arguments, query_pairs& rest) {
  const auto [first, last] = schema.functions.equal_range(name);
  for (const auto& pair : query) {
    const bool argument = std::any_of(first, last, [&](const auto& entry) {
      const auto& args = entry.second.args;
      return std::any_of(args.begin(), args.end(),
                         [&](const function_arg& arg) { return arg.name == pair.first; });
    });
    if (argument) {
      arguments.texts.push_back(pair);
      arguments.names.push_back(pair.first);
    } else {
      rest.push_back(pair);
    }
  }
}

// A POST body's kind, by the media type of its Content-Type; JSON unless it names one of the types
// an unnamed argument can take whole.
call_body body_kind(std::string_view content_type) {
  std::string media(content_type.substr(0, content_type.find(';')));
  while (!media.empty() && media.back() == ' ') media.pop_back();
  for (char& c : media) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (media == "text/plain") return call_body::text;
  if (media == "text/xml") return call_body::xml;
  if (media == "application/octet-stream") return call_body::octets;
  return call_body::json;
}

result<call_plan, api_error> plan_call(const catalogue& schema, const http::request& incoming,
                                       const data_request& request, const std::string& body,
                                       const std::vector<std::string>& body_keys, call_body kind) {
  const std::string name(incoming.param("name"));
  call_arguments arguments;
  query_pairs rest;
  if (incoming.method == "POST") {
    arguments.object = body;
    arguments.names = body_keys;
    rest = request.query;
  } else {
    arguments.from_query = true;
    split_query(schema, name, request.query, arguments, rest);
  }
  auto query = parse_table_query(rest);
  if (!query) return query.failure();
  auto match =
      find_function(schema, name, arguments.names, request.prefer.params_single_object, kind);
  if (!match) return match.failure();
  if (match.value().whole_body && incoming.method != "POST") {
    arguments.from_query = false;
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : arguments.texts) object[key] = value;
    arguments.object = object.dump();
  }
  auto range = parse_range(incoming.header("Range"));
  if (!range) return range.failure();

  call_plan made;
  const function_info& function = *match.value().function;
  made.read_only = function.read_only();
  made.returns_nothing = function.returns == function_info::result_kind::none;
  made.returns_set = function.returns_set;
  made.window = page_window(query.value(), range.value(), max_rows);
  const statement_shape shape{incoming.method != "HEAD", request.accept.single_object,
                              request.accept.strip_nulls, false};
  auto sql = build_call(schema, match.value(), arguments, query.value(), made.window,
                        request.prefer.count != preferences::counting::none, shape);
  if (!sql) return sql.failure();
  made.sql = std::move(sql).value();
  return made;
}

// What the reply needs of the plan; it may outlive the catalogue the plan came from.
struct reply_shape {
  bool returns_nothing = false;
  bool returns_set = false;
  std::int64_t offset = 0;
  bool single = false;
  preferences prefer;
};

http::response call_reply(const reply_shape& shape, const row_result& rows) {
  if (shape.returns_nothing) return http::response::empty(204);
  if (shape.single && rows.page_total != 1) return error_response(not_one_row(rows.page_total));
  if (auto bounded = check_max_affected(shape.prefer, rows.page_total); !bounded) {
    return error_response(bounded.failure());
  }
  const std::string range =
      shape.returns_set
          ? content_range(shape.offset, shape.offset + rows.page_total - 1, rows.total)
          : content_range(0, 0, rows.total);
  const auto status =
      shape.returns_set ? status_of_read(shape.offset, rows.page_total, rows.total) : read_status{};
  if (status.refused) return error_response(*status.refused);
  return rows_response(status.status, rows.body.value_or("null"), shape.single, range,
                       shape.prefer);
}

}  // namespace

http::response handle_call(http::request& incoming, const services& shared,
                           catalogue_cache& cache) {
  auto request = open_request(incoming, shared);
  if (!request) return error_response(request.failure());

  std::string body = "{}";
  std::vector<std::string> body_keys;
  const call_body kind = incoming.method == "POST"
                             ? body_kind(incoming.header("Content-Type").value_or(""))
                             : call_body::query;
  if (kind != call_body::json && kind != call_body::query) {
    // The one value of an unnamed argument, as it came.
    body = incoming.body;
  } else if (incoming.method == "POST" && !incoming.body.empty()) {
    const auto parsed = nlohmann::json::parse(incoming.body, nullptr, false);
    if (parsed.is_discarded()) {
      return error_response(rest_error(400, "PGRST102", "Empty or invalid json"));
    }
    body = incoming.body;
    if (parsed.is_object()) {
      for (const auto& [key, value] : parsed.items()) body_keys.push_back(key);
    }
  }

  auto planned = plan_request<call_plan>(cache, [&](const catalogue& schema) {
    return plan_call(schema, incoming, request.value(), body, body_keys, kind);
  });
  if (!planned) {
    // The catalogue must be loaded first: the request starts over where waiting for that holds
    // up no other connection.
    return http::continue_lengthy([again = incoming, &shared, &cache]() mutable {
      return handle_call(again, shared, cache);
    });
  }
  if (!*planned) return error_response(planned->failure());
  call_plan& plan = planned->value();
  // A bound on the rows touched is counted over the rows a function returns.
  if (request.value().prefer.strict() && request.value().prefer.max_affected && !plan.returns_set) {
    return error_response(rest_error(400, "PGRST128",
                                     "Function must return SETOF or TABLE when max-affected "
                                     "preference is used with handling=strict"));
  }
  const bool read_only = incoming.method != "POST" || plan.read_only;
  const reply_shape shape{plan.returns_nothing, plan.returns_set, plan.window.offset,
                          request.value().accept.single_object, request.value().prefer};

  if (read_only) {
    // A read-only call may not change anything, whatever the function tries; with nothing to
    // undo, it goes to the server together with the other requests at hand.
    return answer_as_caller(shared.batches, std::move(request.value().who), std::move(plan.sql),
                            cache, db::access::read_only, [shape](const db::rows& executed) {
                              return call_reply(shape, shape.returns_nothing
                                                           ? row_result{}
                                                           : read_row_result(executed));
                            });
  }
  auto lease = shared.database.acquire();
  if (!lease) return error_response(unavailable(lease.failure()));
  row_result rows;
  auto done = run_as_caller(
      *lease.value(), request.value(), [&](db::connection& inside) -> result<nothing, api_error> {
        auto executed = execute(inside, plan.sql, request.value().anonymous(), cache);
        if (!executed) return executed.failure();
        if (shape.returns_nothing) return nothing{};
        rows = read_row_result(executed.value());
        // One object was asked for: anything else undoes what the call did.
        if (shape.single && rows.page_total != 1) return not_one_row(rows.page_total);
        return check_max_affected(shape.prefer, rows.page_total);
      });
  if (!done) return error_response(done.failure());
  return call_reply(shape, rows);
}

}  // namespace fernholt::rest
