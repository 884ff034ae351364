#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/url_text.h"

namespace fernholt::auth {

using url::name_values;

// "a=1&b=2" with each name and value percent-encoded (all but the unreserved characters).
std::string encode_pairs(const name_values& pairs);

// The address with the pairs added to its query (before any fragment).
std::string with_query(std::string_view url, const name_values& pairs);

// The address with its fragment replaced by the pairs, as implicit-flow replies carry tokens.
std::string with_fragment(std::string_view url, const name_values& pairs);

// An application/x-www-form-urlencoded body ("+" is a blank). Nothing when an escape is
// malformed or the decoded text is not UTF-8 (common/url_text.h, `strict_form`).
std::optional<name_values> parse_form(std::string_view body);

// The first value of a name, or "".
std::string first_value(const name_values& pairs, std::string_view name);

}  // namespace fernholt::auth
