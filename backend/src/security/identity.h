#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "db/claims.h"
#include "security/tokens.h"

namespace fernholt::security {

// Why a credential names no caller. Each endpoint group tells its own client in its own words.
enum class identity_failure {
  missing,       // a request that must carry a bearer token carries none
  not_bearer,    // an Authorization header of another scheme, or without a credential
  malformed,     // not a token signed here: its shape, algorithm or signature is wrong
  expired,       // signed here, but its `exp` has passed
  no_role,       // signed here, without a role
  refused_role,  // signed here, for a role that may not make requests
};

// Who a request acts as, and until when its token holds.
struct identity {
  db::caller caller;
  std::string user_id;     // a user token's subject
  std::string session_id;  // the session a user token belongs to
  std::optional<std::chrono::system_clock::time_point> expires;

  // A signed-in person: an authenticated token that names its user and session.
  [[nodiscard]] bool is_user() const;
  [[nodiscard]] bool expired(std::chrono::system_clock::time_point now) const;
};

using identity_result = result<identity, identity_failure>;

// The one rule set for who a token stands for. The anonymous and service-role keys are known in
// full, so they are recognised by value and carry their published role alone. Any other token
// must be signed here (HS256), unexpired, and name one of the request roles (anon,
// authenticated, service_role), the same list the database transaction holds callers to.
identity_result identify(std::string_view token, const token_keys& keys);

}  // namespace fernholt::security
