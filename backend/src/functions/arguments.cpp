/*
 * Checks a function's request input. read_body turns the raw body into a JSON object,
 * required_text pulls a non-empty string field from it, and is_uuid checks that an id has the
 * right shape before it reaches a query.
 */
#include "functions/arguments.h"

#include <algorithm>
#include <cctype>

#include "functions/reply.h"

namespace fernholt::functions {

result<nlohmann::json, api_error> read_body(std::string_view text) {
  const bool blank = std::all_of(text.begin(), text.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
  });
  if (blank) return nlohmann::json::object();
  // Parsing with exceptions turned off yields a discarded value on bad JSON instead of throwing.
  nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
  if (body.is_discarded()) return refusal(400, "The body is not valid JSON");
  if (!body.is_object()) return refusal(400, "The body must be a JSON object");
  return body;
}

result<std::string, api_error> required_text(const nlohmann::json& body, std::string_view name) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
    return refusal(400, std::string(name) + " is required");
  }
  return found->get<std::string>();
}

bool is_uuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // Positions 8, 13, 18 and 23 must be dashes, and each of the other 32 characters must be a
    // hexadecimal digit, upper or lower case.
    if (dash ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace fernholt::functions
