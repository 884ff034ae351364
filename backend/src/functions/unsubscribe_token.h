#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fernholt::functions {

// The token of a product-news e-mail's unsubscribe link (its `t` parameter): the account id, a
// dot, and an HMAC-SHA-256 of the id (base64url) under a key derived from the backend's secret
// for this one use, so it never passes for any other token. It does not expire: the link of an
// old e-mail must still work, and all it can do is stop product news.
std::string unsubscribe_token(std::string_view user_id, std::string_view secret);

// The account id a token was made for, or nothing when this backend did not make it.
std::optional<std::string> unsubscribe_token_owner(std::string_view token, std::string_view secret);

}  // namespace fernholt::functions
