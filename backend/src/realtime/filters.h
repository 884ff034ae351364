#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace fernholt::realtime {

// One condition of a subscription's row filter: `column=eq.value` or `column=in.(a,b,...)`.
// Values may be quoted as the client library quotes them ("a,b", with \" and \\ inside).
struct row_condition {
  std::string column;
  std::vector<std::string> values;  // eq holds one value; in holds one or more

  bool operator==(const row_condition&) const = default;
};

// A filter is one or more conditions joined by "," (all must hold). An empty text is no filter.
// Errors name the part that is wrong, for the join reply.
result<std::vector<row_condition>> parse_filter(std::string_view text);

// Whether a row (as PostgreSQL's to_jsonb gives it) meets every condition. A missing or null
// column meets none, as `column = value` is never true for SQL's null.
bool row_meets(const std::vector<row_condition>& conditions, const nlohmann::json& row);

}  // namespace fernholt::realtime
