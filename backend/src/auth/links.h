#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auth/pkce.h"
#include "auth/query.h"

namespace fernholt::auth {

// What an e-mailed link does once opened.
struct link_request {
  std::string user_id;
  std::string token_type;  // "signup" or "recovery"
  std::string sent_to;
  std::optional<pkce_challenge> pkce;  // the requesting client's, for GET /verify
  std::string redirect_to;             // already checked against the allow list
};

inline constexpr std::chrono::hours signup_link_lifetime{24};
inline constexpr std::chrono::hours recovery_link_lifetime{1};

// A new link token for the request (returned in the clear, kept as its hash). Earlier links of
// the same purpose for the account stop working, so only the newest e-mail counts.
auth_result<std::string> issue_link(db::connection& conn, const link_request& request);

// Uses up a link token whose type is among `accepted`: nothing when it is unknown, used or
// expired.
auth_result<std::optional<link_request>> redeem_link(db::connection& conn, std::string_view token,
                                                     const std::vector<std::string>& accepted);

}  // namespace fernholt::auth
