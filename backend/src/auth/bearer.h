#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "auth/query.h"
#include "auth/tokens.h"
#include "http/message.h"

namespace fernholt::auth {

// The credential of an "Authorization: Bearer <credential>" value (the scheme in any case), or
// nothing for another scheme or an empty credential.
std::optional<std::string_view> bearer_credential(std::string_view authorization);

// The signed-in person behind an access token.
struct bearer {
  std::string user_id;
  std::string session_id;
};

// From `Authorization: Bearer <access token>`: 401 "no_authorization" without one, 403 "bad_jwt"
// for a token that is malformed, forged, expired or not a user's.
auth_result<bearer> read_bearer(const http::request& incoming, const token_keys& keys);

}  // namespace fernholt::auth
