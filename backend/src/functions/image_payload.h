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

// Why a picture payload could not be taken: it is not base64, or it holds more bytes than allowed.
enum class payload_fault { not_base64, too_large };

// The bytes of a picture payload: bare base64, or a data address whose text up to the first comma
// is dropped (what the page's encoder gives). A text too long for `max_bytes` is refused unread.
result<std::string, payload_fault> decode_payload(std::string_view text, std::size_t max_bytes);

// The JPEG image of a body field such as `imageBase64`, read by decode_payload. 400 when the field
// is missing, is not base64 or holds no JPEG image; 413 when the image is larger than `max_bytes`.
result<std::string, api_error> jpeg_field(const nlohmann::json& body, std::string_view name,
                                          std::size_t max_bytes);

}  // namespace fernholt::functions
