#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "common/result.h"

namespace fernholt::auth {

// The keys that decide who a request is. The signing secret is generated on first start and kept
// in the data directory; the anonymous key is a public setting; the service-role key is signed
// with the secret at start.
struct token_keys {
  std::string secret;
  std::string anon_key;
  std::string service_role_key;
};

// An HS256 token over the claims.
std::string sign_token(const nlohmann::json& claims, std::string_view secret);

// The claims of a token whose HS256 signature checks out and whose `exp` has not passed.
// Errors: "invalid JWT" (malformed or bad signature) or "JWT expired".
result<nlohmann::json> verify_token(std::string_view token, std::string_view secret);

}  // namespace fernholt::auth
