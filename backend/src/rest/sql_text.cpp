/*
 * Quotes identifiers for statement text, and numbers the bound values as $1, $2 placeholders.
 */
#include "rest/sql_text.h"

namespace fernholt::rest {

std::string quote_identifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string qualified(std::string_view name) { return "\"public\"." + quote_identifier(name); }

std::string parameters::add(std::optional<std::string> value) {
  values_.push_back(std::move(value));
  // The size after pushing is the value's 1-based position, so the first add gives "$1".
  return "$" + std::to_string(values_.size());
}

}  // namespace fernholt::rest
