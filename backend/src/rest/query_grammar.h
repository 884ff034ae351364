#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/result.h"
#include "http/api_error.h"
#include "rest/query.h"

namespace fernholt::rest {

using query_pairs = std::vector<std::pair<std::string, std::string>>;

// A table request's query string: `select`, `columns`, `on_conflict`, and per level (the top, or
// an embedded resource named by its path, e.g. `specimen.limit`) filters, `or`/`and` trees,
// `order`, `limit` and `offset`. A procedure call passes what remains after its arguments.
result<table_query, api_error> parse_table_query(const query_pairs& query);

}  // namespace fernholt::rest
