/*
 * Builds the SQL statement for a procedure call. argument_sql turns the call's arguments into a
 * named-argument list; for a JSON object it also builds a CTE that unpacks the object. build_call
 * then wraps the call according to what the function returns. Every argument value goes in as a
 * bound parameter through the shared `parameters`, cast to the catalogue's type text, so
 * placeholder order follows the order of params.add calls. Set and composite results come from a
 * MATERIALIZED pgrst_call CTE, which pgrst_source filters, orders and pages before final_select
 * shapes the JSON.
 */
#include "rest/call_sql.h"

#include "rest/resolve.h"
#include "rest/select_sql.h"

namespace fernholt::rest {
namespace {

// Linear search by exact name. An unnamed argument has an empty name, so it is matched only by an
// empty string.
const function_arg* find_arg(const function_info& function, const std::string& name) {
  for (const auto& arg : function.args) {
    if (arg.name == name) return &arg;
  }
  return nullptr;
}

// args_cte stays empty unless a JSON object supplies named arguments. When it is set, build_call
// puts it first in its WITH list.
struct call_parts {
  std::string args_cte;   // "pgrst_args AS (...)" when the arguments come from a JSON object
  std::string arguments;  // the argument list of the call
};

// A bytea value in PostgreSQL's hex text form, so any bytes travel in a text parameter.
std::string hex_bytes(std::string_view bytes) {
  // Each byte becomes two lowercase hex digits after the `\x` prefix, e.g. bytes 0x0A and 0xFF
  // give `\x0aff`.
  static constexpr char digits[] = "0123456789abcdef";
  std::string out = "\\x";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += digits[byte >> 4];
    out += digits[byte & 0x0f];
  }
  return out;
}

// Handles three forms: the whole body as the single unnamed argument; query-string texts, each as
// `name := $n::type`; or names from a JSON object, each read from one json_to_record row.
call_parts argument_sql(const function_info& function, bool whole_body,
                        const call_arguments& arguments, parameters& params) {
  if (whole_body) {
    const std::string& type = function.args.front().type;
    // A bytea body is sent in hex so that arbitrary bytes pass as text, and the cast turns it back
    // into bytes.
    const std::string value = type == "bytea" ? hex_bytes(arguments.object) : arguments.object;
    return {"", params.add(value) + "::" + type};
  }
  std::string call;
  std::string columns;
  const auto add = [&](const std::string& text) { call += (call.empty() ? "" : ", ") + text; };
  if (arguments.from_query) {
    // Parameters are added pair by pair, in the order of the query texts, so placeholder numbers
    // follow that order.
    for (const auto& [name, value] : arguments.texts) {
      const function_arg* arg = find_arg(function, name);
      add(quote_identifier(arg->name) + " := " + params.add(value) + "::" + arg->type);
    }
    return {"", call};
  }
  for (const auto& name : arguments.names) {
    const function_arg* arg = find_arg(function, name);
    const std::string quoted = quote_identifier(arg->name);
    // Builds the record definition for json_to_record, e.g. arguments a (int) and b (text) give
    // the quoted a followed by int, then the quoted b followed by text.
    columns += (columns.empty() ? "" : ", ") + quoted + " " + arg->type;
    // Each argument is a scalar subquery over the one-row CTE, so the object is parsed once for
    // all arguments.
    add(quoted + " := (SELECT " + quoted + " FROM pgrst_args)");
  }
  // A call with no named arguments needs no CTE and adds no parameter for the object.
  if (columns.empty()) return {"", call};
  return {"pgrst_args AS (SELECT * FROM json_to_record(" + params.add(arguments.object) +
              "::json) AS _pgrst_a(" + columns + "))",
          call};
}

}  // namespace

result<statement, api_error> build_call(const catalogue& schema, const function_match& match,
                                        const call_arguments& arguments, const table_query& query,
                                        const page& window, bool count, statement_shape shape) {
  const function_info& function = *match.function;
  parameters params;
  const call_parts parts = argument_sql(function, match.whole_body, arguments, params);
  const std::string call = qualified(function.name) + "(" + parts.arguments + ")";
  // `with` ends either in `WITH ` or in the CTE plus a comma, ready for pgrst_call to follow.
  const std::string with = "WITH " + (parts.args_cte.empty() ? "" : parts.args_cte + ", ");

  // A function without a result is only executed. Its WITH prefix is built here because `with`
  // would leave a bare keyword when there is no CTE.
  if (function.returns == function_info::result_kind::none) {
    return statement{
        (parts.args_cte.empty() ? "" : "WITH " + parts.args_cte + " ") + "SELECT " + call,
        params.take()};
  }
  // A non-set function yields one row, so the response is shaped as a single value and no
  // LIMIT/OFFSET is added.
  if (!function.returns_set) shape.single = true;
  const std::string window_sql =
      function.returns_set ? limit_clause(window.limit, window.offset) : std::string();

  if (function.returns == function_info::result_kind::scalar) {
    shape.scalar = true;
    // The value is named pgrst_scalar in both forms. For a set, the function is read as a table
    // with that one column alias.
    const std::string rows = function.returns_set
                                 ? "SELECT * FROM " + call + " AS _pgrst_f(pgrst_scalar)"
                                 : "SELECT " + call + " AS pgrst_scalar";
    // The count reads pgrst_call, so it covers every row before the window that pgrst_source
    // applies.
    const std::string total = count ? "(SELECT count(*) FROM pgrst_call)" : "NULL::bigint";
    // MATERIALIZED makes PostgreSQL run the call once, even though both the count and pgrst_source
    // read it.
    return statement{with + "pgrst_call AS MATERIALIZED (" + rows +
                         "), pgrst_source AS (SELECT * FROM pgrst_call" + window_sql + ") " +
                         final_select(shape, total, "pgrst_source"),
                     params.take()};
  }

  // Composite results are resolved like a table. The row source offers the function's result
  // columns and, where set, the relation it returns, so select, filters and embeds are checked
  // against those.
  const row_source source{function.name, &function.result_columns, function.result_relation};
  auto planned = resolve_query(schema, query, source);
  if (!planned) return planned.failure();
  // The writer shares params, so its placeholders continue after the argument ones. The alias _0
  // matches the FROM built below.
  const level_sql top = select_writer(params).level(planned.value(), "_0");
  const std::string from =
      " FROM pgrst_call AS \"_0\"" + (top.conditions.empty() ? "" : " WHERE " + top.conditions);
  // The total reuses the same WHERE as the rows, but not their order or window.
  const std::string total = count ? "(SELECT count(*)" + from + ")" : "NULL::bigint";
  return statement{with + "pgrst_call AS MATERIALIZED (SELECT * FROM " + call +
                       "), pgrst_source AS (SELECT " + top.columns + from +
                       (top.order.empty() ? "" : " " + top.order) + window_sql + ") " +
                       final_select(shape, total, "pgrst_source"),
                   params.take()};
}

}  // namespace fernholt::rest
