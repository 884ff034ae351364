#pragma once

#include <string_view>
#include <vector>

#include "common/result.h"
#include "http/api_error.h"
#include "rest/query.h"

namespace fernholt::rest {

// The `select` parameter: `*`, columns with optional `alias:` and `::cast`, and embedded
// resources `alias:target!hint!inner(...)`. Names are not checked here; aliases are, because they
// reach the statement text (quoted) without passing through the catalogue.
result<std::vector<select_item>, api_error> parse_select(std::string_view text);

}  // namespace fernholt::rest
