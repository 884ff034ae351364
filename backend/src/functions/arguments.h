#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "common/result.h"
#include "http/api_error.h"

namespace fernholt::functions {

// A function's body: a JSON object; an empty body counts as {}. Anything else is a 400.
result<nlohmann::json, api_error> read_body(std::string_view text);

// A string field that must be present and non-empty: else 400 "<name> is required".
result<std::string, api_error> required_text(const nlohmann::json& body, std::string_view name);

// Whether a text is a UUID in its canonical spelling (8-4-4-4-12 hexadecimal digits).
bool is_uuid(std::string_view text);

}  // namespace fernholt::functions
