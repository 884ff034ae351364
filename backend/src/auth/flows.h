#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "auth/pkce.h"
#include "auth/query.h"

namespace fernholt::auth {

// A provider sign-in from /authorize until the identity page is answered, and an authorisation
// code from then until the client exchanges it.
inline constexpr std::chrono::minutes flow_lifetime{10};

struct provider_flow {
  std::string id;
  std::string provider;
  std::string redirect_to;  // already checked against the allow list
  std::optional<pkce_challenge> pkce;
};

// Starts a provider flow; returns its state token (the identity page's handle on it).
auth_result<std::string> begin_provider_flow(db::connection& conn, std::string_view provider,
                                             std::string_view redirect_to,
                                             const std::optional<pkce_challenge>& pkce);

// The unexpired flow waiting on the identity page under this state token.
auth_result<std::optional<provider_flow>> find_provider_flow(db::connection& conn,
                                                             std::string_view state);

// Ends a flow that will not produce a code (refused, or finished in the implicit flow).
auth_result<nothing> end_flow(db::connection& conn, std::string_view flow_id);

// Turns a waiting flow into an authorisation code for the person; the state token stops working.
auth_result<std::string> grant_code(db::connection& conn, std::string_view flow_id,
                                    std::string_view user_id);

// An authorisation code for an e-mailed link opened in a PKCE client (GET /verify).
auth_result<std::string> grant_link_code(db::connection& conn, std::string_view user_id,
                                         std::string_view method, const pkce_challenge& pkce,
                                         std::string_view redirect_to);

// What a code stands for. Taking it deletes it; run it in the exchange's transaction.
struct code_grant {
  std::string user_id;
  std::string authentication_method;  // "oauth", "signup", "recovery"
  pkce_challenge pkce;
  bool expired = false;
};
auth_result<std::optional<code_grant>> take_code(db::connection& conn, std::string_view code);

}  // namespace fernholt::auth
