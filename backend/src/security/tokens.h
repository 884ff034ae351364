#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "common/result.h"

namespace fernholt::security {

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

// Why a token was not accepted: it is not one signed with the secret (its shape, algorithm or
// signature), or it was but its `exp` has passed.
enum class token_failure { malformed, expired };

// The claims of a token whose HS256 signature checks out and whose `exp` (when it has one, a
// number) has not passed.
result<nlohmann::json, token_failure> verify_token(std::string_view token, std::string_view secret);

}  // namespace fernholt::security
