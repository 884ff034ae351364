#pragma once

#include <string>

#include "auth/query.h"
#include "http/message.h"
#include "security/identity.h"

namespace fernholt::auth {

// The signed-in person behind an access token.
struct bearer {
  std::string user_id;
  std::string session_id;
};

// A refused credential in the client library's terms: 401 "no_authorization" without a bearer
// token, 403 "bad_jwt" for one that is malformed, forged, expired or names no request role.
auth_error identity_refusal(security::identity_failure failure);

// From `Authorization: Bearer <access token>` (security::identify_bearer), refused as above; a
// token that is not a signed-in user's (the keys, a token without its user or session) is a
// "bad_jwt" too.
auth_result<bearer> read_bearer(const http::request& incoming, const security::token_keys& keys);

}  // namespace fernholt::auth
