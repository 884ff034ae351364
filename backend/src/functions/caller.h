#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "http/api_error.h"
#include "http/message.h"
#include "security/identity.h"

namespace fernholt::functions {

// A refused credential in the functions' shape, {"error": text} with 401: "Missing authorization
// header" without a bearer token, "JWT expired", or "Invalid JWT".
api_error identity_refusal(security::identity_failure failure);

// Who is calling, from the `Authorization: Bearer` header alone (security::identify_bearer):
// the anonymous key, the service-role key or a user's access token. A user token must name its
// session too, since user functions act for that session; without one it is an "Invalid JWT".
result<security::identity, api_error> read_function_caller(const http::request& incoming,
                                                           const security::token_keys& keys);

// The backend's address as the client reached it (from Host), for addresses handed back; the
// configured site address when Host is missing or not a plain host[:port].
std::string request_origin(const http::request& incoming, std::string_view site_url);

}  // namespace fernholt::functions
