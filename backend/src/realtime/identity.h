#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "auth/tokens.h"
#include "common/result.h"
#include "db/claims.h"

namespace fernholt::realtime {

// Who a subscription reads rows as, and until when its token holds.
struct identity {
  db::caller caller;
  std::optional<std::chrono::system_clock::time_point> expires;

  [[nodiscard]] bool expired(std::chrono::system_clock::time_point now) const {
    return expires && *expires <= now;
  }
};

// The identity a token stands for: the anonymous key → anon, the service-role key →
// service_role, a user token signed by this installation → its role and claims. Errors are the
// texts a client is shown: "Token has expired" or "Invalid token".
result<identity> identity_of(std::string_view token, const auth::token_keys& keys);

}  // namespace fernholt::realtime
