#pragma once

#include <string_view>

#include "rest/query_grammar.h"

namespace fernholt::rest {

// The query string read as URLSearchParams writes it (common/url_text.h, `lenient_form`): "+" is a
// blank, since the client builds every filter with it (`eq.Snake+plant` means "Snake plant"),
// %XY is the byte XY, and a "%" not followed by two hex digits stays as it is.
query_pairs form_query(std::string_view raw);

}  // namespace fernholt::rest
