#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "auth/auth_error.h"
#include "common/result.h"

namespace fernholt::auth {

// A client's proof key: the challenge it sent and how it was made ("s256" or "plain").
struct pkce_challenge {
  std::string challenge;
  std::string method;
};

// From the request's code_challenge and code_challenge_method: nothing when neither is given
// (the implicit flow), an error when only one is or either is malformed.
result<std::optional<pkce_challenge>, auth_error> read_pkce(std::string_view challenge,
                                                            std::string_view method);

// Whether the verifier presented at the exchange belongs to the challenge.
bool verifier_matches(const pkce_challenge& expected, std::string_view verifier);

}  // namespace fernholt::auth
