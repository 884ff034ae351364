#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "http/api_error.h"
#include "rest/query.h"

namespace fernholt::rest {

// `column=[not.]op.value`. At the top level the value is taken as it stands (it may hold commas and
// quotes); only `in.(...)` has a list grammar, with double quotes around elements that hold
// `,()` and `\` escaping inside quotes.
result<filter, api_error> parse_filter(std::string_view column, std::string_view text);

// `or=(a.eq.1,and(b.gt.2,c.is.null))`: `text` is the parenthesised list. Inside it, values end at
// `,` or `)` unless double-quoted.
result<filter, api_error> parse_logic(std::string_view text, bool any, bool negated);

// `order=a.desc.nullslast,b`.
result<std::vector<order_term>, api_error> parse_order(std::string_view text);

// `limit` and `offset`: a non-negative integer.
result<std::int64_t, api_error> parse_count(std::string_view parameter, std::string_view text);

// `columns` and `on_conflict`: names separated by commas, each optionally double-quoted.
result<std::vector<std::string>, api_error> parse_name_list(std::string_view parameter,
                                                            std::string_view text);

}  // namespace fernholt::rest
