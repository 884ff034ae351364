/*
 * Parses a subscription's row filter text into conditions and tests JSON rows against them.
 * parse_filter, read_condition and read_value share one cursor into the text: a condition is read
 * as a column up to "=", then an eq. or in.( operator, then one or more values, and the cursor is
 * left on whatever follows so the caller can demand "," or the end. row_meets then compares each
 * stored JSON value with the filter's text according to the value's JSON type, so numbers compare
 * numerically and booleans accept t and f.
 */
#include "realtime/filters.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace fernholt::realtime {
namespace {

using nlohmann::json;

// Spaces, dots and any other printable byte are allowed; only control bytes and the delimiters the
// filter syntax itself uses are refused.
bool is_column_name(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == ',' || c == '(' || c == ')' || c == '"' ||
        c == '=') {
      return false;
    }
  }
  return true;
}

// Reads one value at `at`: quoted ("...", with backslash escapes) or bare up to the next
// delimiter. Moves `at` past it.
result<std::string> read_value(std::string_view text, std::size_t& at, std::string_view stops) {
  std::string value;
  if (at < text.size() && text[at] == '"') {
    ++at;
    while (at < text.size() && text[at] != '"') {
      // Inside quotes a backslash makes the next byte literal, so "a\"b" reads as a"b; a backslash
      // as the last byte leaves `at` at the end, which then reports the value as not closed.
      if (text[at] == '\\') {
        ++at;
        if (at == text.size()) break;
      }
      value += text[at++];
    }
    if (at == text.size()) return error{"a quoted filter value is not closed"};
    ++at;
    return value;
  }
  // A bare value stops before the first stop byte without consuming it, so the caller sees the ","
  // or ")" that ended it; it may be empty, as in "a=eq." which yields one empty value.
  while (at < text.size() && stops.find(text[at]) == std::string_view::npos) {
    value += text[at++];
  }
  return value;
}

result<row_condition> read_condition(std::string_view text, std::size_t& at) {
  const std::size_t equals = text.find('=', at);
  if (equals == std::string_view::npos) {
    return error{"a filter reads column=eq.value or column=in.(a,b)"};
  }
  // The column is everything from the cursor to the first "=", so "a=eq.1" names column a and
  // leaves the cursor on "eq.1".
  row_condition condition{std::string(text.substr(at, equals - at)), {}};
  if (!is_column_name(condition.column)) return error{"the filter names no valid column"};
  at = equals + 1;
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("eq.")) {
    at += 3;
    auto value = read_value(text, at, ",");
    if (!value) return value.failure();
    condition.values.push_back(std::move(value).value());
    return condition;
  }
  if (rest.starts_with("in.(")) {
    at += 4;
    while (true) {
      auto value = read_value(text, at, ",)");
      if (!value) return value.failure();
      condition.values.push_back(std::move(value).value());
      // For "in.(1,2)" the loop reads 1, consumes ",", reads 2 and consumes ")"; "in.()" yields
      // one empty value, and text ending before ")" is refused.
      if (at == text.size()) return error{"an in.( list is not closed"};
      if (text[at++] == ')') break;
    }
    return condition;
  }
  // For "x=gt.5" the error names "gt"; with no dot at all the whole rest after "=" is named.
  const std::size_t dot = rest.find('.');
  return error{"unsupported filter operator \"" + std::string(rest.substr(0, dot)) +
               "\"; eq and in are supported"};
}

// from_chars must consume the whole text; otherwise strtod is tried, also on the whole text, so
// "5.0" or "5e0" match 5 while "5x" and "" match nothing.
bool integer_equals(std::int64_t stored, std::string_view text) {
  std::int64_t parsed = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (failure == std::errc() && end == text.data() + text.size()) return parsed == stored;
  // "5.0" still names the integer 5.
  const std::string copy(text);
  char* stop = nullptr;
  const double number = std::strtod(copy.c_str(), &stop);
  return !copy.empty() && *stop == '\0' && number == static_cast<double>(stored);
}

bool number_equals(double stored, std::string_view text) {
  // strtod needs a NUL-terminated string, hence the copy; `*stop == '\0'` requires that every byte
  // was part of the number.
  const std::string copy(text);
  char* stop = nullptr;
  const double number = std::strtod(copy.c_str(), &stop);
  return !copy.empty() && *stop == '\0' && number == stored;
}

bool boolean_equals(bool stored, std::string_view text) {
  // Only these four lowercase spellings count; "TRUE" or "1" matches neither value.
  if (text == "true" || text == "t") return stored;
  if (text == "false" || text == "f") return !stored;
  return false;
}

bool value_equals(const json& stored, std::string_view text) {
  switch (stored.type()) {
    case json::value_t::string:
      // Strings compare byte for byte with no conversion, so a text column holding "05" does not
      // meet eq.5.
      return stored.get_ref<const std::string&>() == text;
    case json::value_t::number_integer:
      return integer_equals(stored.get<std::int64_t>(), text);
    case json::value_t::number_unsigned:
      return number_equals(static_cast<double>(stored.get<std::uint64_t>()), text);
    case json::value_t::number_float:
      return number_equals(stored.get<double>(), text);
    case json::value_t::boolean:
      return boolean_equals(stored.get<bool>(), text);
    case json::value_t::object:
    case json::value_t::array: {
      // The filter text is parsed as JSON with exceptions off and compared structurally; text that
      // is not JSON matches nothing.
      const json parsed = json::parse(text, nullptr, false);
      return !parsed.is_discarded() && parsed == stored;
    }
    default:
      return false;
  }
}

}  // namespace

result<std::vector<row_condition>> parse_filter(std::string_view text) {
  std::vector<row_condition> conditions;
  std::size_t at = 0;
  // Empty text skips the loop and gives no conditions; after each condition the cursor must be at
  // the end or on a "," that is followed by more text.
  while (at < text.size()) {
    auto condition = read_condition(text, at);
    if (!condition) return condition.failure();
    conditions.push_back(std::move(condition).value());
    if (at == text.size()) break;
    if (text[at] != ',') return error{"unexpected text after a filter value"};
    if (++at == text.size()) return error{"a filter ends with \",\""};
  }
  return conditions;
}

// Conditions are all required and the values within one condition are alternatives; an empty list
// of conditions accepts every row.
bool row_meets(const std::vector<row_condition>& conditions, const nlohmann::json& row) {
  for (const row_condition& condition : conditions) {
    const auto found = row.find(condition.column);
    if (found == row.end()) return false;
    bool any = false;
    for (const std::string& value : condition.values) {
      if (value_equals(*found, value)) {
        any = true;
        break;
      }
    }
    if (!any) return false;
  }
  return true;
}

}  // namespace fernholt::realtime
