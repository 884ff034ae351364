#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "http/api_error.h"

namespace fernholt::functions {

// Standard base64 (RFC 4648 alphabet, padding optional), or nothing for any other character or
// an impossible length.
std::optional<std::string> base64_decode(std::string_view text);

// The JPEG image of a body field such as `imageBase64`: bare base64, or a data address whose
// text up to the first comma is dropped (what the page's encoder gives). 400 when the field is
// missing, is not base64 or holds no JPEG image; 413 when the image is larger than `max_bytes`.
result<std::string, api_error> jpeg_field(const nlohmann::json& body, std::string_view name,
                                          std::size_t max_bytes);

}  // namespace fernholt::functions
