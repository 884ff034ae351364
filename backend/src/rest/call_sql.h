#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/result.h"
#include "http/api_error.h"
#include "rest/catalogue.h"
#include "rest/query.h"
#include "rest/read_sql.h"
#include "rest/sql_text.h"
#include "rest/statement_shape.h"

namespace fernholt::rest {

// The arguments of a procedure call: a JSON object (POST), or texts from the query string (GET),
// each for an argument the catalogue names.
struct call_arguments {
  bool from_query = false;
  std::string object;  // POST: the body, a JSON object or the value of an unnamed argument
  std::vector<std::pair<std::string, std::string>> texts;  // GET: name and value
  std::vector<std::string> names;  // the argument names given, in either form
};

// `public.<name>(arg => value, ...)` with named arguments whose names and types come from the
// catalogue. Set-returning results can be filtered, ordered and sliced like a table; scalar
// results are the JSON value itself (an array of them for a set). A function without a result is
// called for its effect; its statement returns no JSON.
result<statement, api_error> build_call(const catalogue& schema, const function_match& match,
                                        const call_arguments& arguments, const table_query& query,
                                        const page& window, bool count, statement_shape shape);

}  // namespace fernholt::rest
