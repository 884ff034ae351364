/*
 * Splits a name that reaches into a JSON column into the column and its arrow-separated key steps,
 * and tells array indexes from object keys.
 */
#include "rest/json_path.h"

#include <cctype>

namespace fernholt::rest {

result<json_name, std::string> split_json_path(std::string_view text) {
  json_name made;
  std::size_t arrow = text.find("->");
  made.column = std::string(text.substr(0, arrow));
  while (arrow != std::string_view::npos) {
    std::size_t start = arrow + 2;
    json_step step;
    // For `data->a->>b`: the column is `data`, step `a` stays JSON, and the `>` after the second
    // arrow marks `b` as text.
    if (start < text.size() && text[start] == '>') {
      step.as_text = true;
      ++start;
    }
    arrow = text.find("->", start);
    step.key = std::string(text.substr(
        start, arrow == std::string_view::npos ? std::string_view::npos : arrow - start));
    if (step.key.empty()) return std::string("a key after \"->\"");
    made.path.push_back(std::move(step));
  }
  return made;
}

bool is_index(std::string_view key) {
  // `12` and `-1` count as indexes; `-` alone, an empty key and `1a` do not.
  if (key.starts_with('-')) key.remove_prefix(1);
  if (key.empty()) return false;
  for (char c : key) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

}  // namespace fernholt::rest
