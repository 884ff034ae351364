#pragma once

#include <string_view>

#include "rest/query_grammar.h"

namespace fernholt::rest {

// The query string decoded as an HTML form is: "+" is a blank, as URLSearchParams writes it (the
// client builds every filter with it, so `eq.Snake+plant` means "Snake plant"), and %XY is the
// byte XY. A "%" not followed by two hex digits stays as it is.
query_pairs form_query(std::string_view raw);

}  // namespace fernholt::rest
