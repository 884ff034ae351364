#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fernholt::security {

// The URL-safe alphabet without padding, as tokens and PKCE challenges use it.
std::string base64url_encode(std::string_view bytes);

// Refuses padding, characters outside the alphabet and impossible lengths, so that one token has
// exactly one spelling.
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace fernholt::security
