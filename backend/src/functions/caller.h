#pragma once

#include <string>
#include <string_view>

#include "auth/tokens.h"
#include "common/result.h"
#include "db/claims.h"
#include "http/api_error.h"
#include "http/message.h"

namespace fernholt::functions {

// Who is calling, from the `Authorization: Bearer` header alone: the anonymous key, the
// service-role key or a user's access token. Everything else is a 401: no bearer at all, a
// malformed, forged or expired token.
struct function_caller {
  db::caller caller;
  std::string user_id;     // the token's subject when it is a signed-in user's
  std::string session_id;  // the session the access token belongs to
  [[nodiscard]] bool is_user() const { return !user_id.empty() && !session_id.empty(); }
};
result<function_caller, api_error> read_function_caller(const http::request& incoming,
                                                        const auth::token_keys& keys);

// The backend's address as the client reached it (from Host), for addresses handed back; the
// configured site address when Host is missing or not a plain host[:port].
std::string request_origin(const http::request& incoming, std::string_view site_url);

}  // namespace fernholt::functions
