#include "auth/bearer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fernholt::auth {
namespace {

using security::identity_failure;

constexpr std::string_view prefix = "invalid JWT: unable to parse or verify signature, ";

TEST(Bearer, RefusalsInTheClientLibrarysTerms) {
  struct refusal_case {
    identity_failure failure;
    unsigned status;
    const char* code;
    std::string message;
  };
  const std::vector<refusal_case> cases = {
      {identity_failure::missing, 401, "no_authorization",
       "This endpoint requires a valid Bearer token"},
      {identity_failure::not_bearer, 401, "no_authorization",
       "This endpoint requires a valid Bearer token"},
      {identity_failure::malformed, 403, "bad_jwt", std::string(prefix) + "invalid JWT"},
      {identity_failure::expired, 403, "bad_jwt", std::string(prefix) + "JWT expired"},
      {identity_failure::no_role, 403, "bad_jwt",
       std::string(prefix) + "the token is not a signed-in user's"},
      {identity_failure::refused_role, 403, "bad_jwt",
       std::string(prefix) + "the token is not a signed-in user's"},
  };
  for (const auto& [failure, status, code, message] : cases) {
    const auth_error refused = identity_refusal(failure);
    EXPECT_EQ(refused.status, status) << message;
    EXPECT_EQ(refused.code, code) << message;
    EXPECT_EQ(refused.message, message);
  }
}

TEST(Bearer, OnlyASignedInUsersTokenPasses) {
  const security::token_keys keys{"a-test-secret-of-reasonable-length-0123456789", "anon-key",
                                  "service-key"};
  const long long exp = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count() +
                        60;
  const auto bearing = [](const std::string& token) {
    http::request made;
    made.headers.emplace("Authorization", "Bearer " + token);
    return made;
  };
  const auto user = read_bearer(bearing(security::sign_token({{"sub", "someone"},
                                                              {"role", "authenticated"},
                                                              {"session_id", "a-session"},
                                                              {"exp", exp}},
                                                             keys.secret)),
                                keys);
  ASSERT_TRUE(user);
  EXPECT_EQ(user.value().user_id, "someone");
  EXPECT_EQ(user.value().session_id, "a-session");

  for (const std::string& token :
       {keys.anon_key, keys.service_role_key,
        security::sign_token({{"sub", "someone"}, {"role", "authenticated"}, {"exp", exp}},
                             keys.secret)}) {
    const auto refused = read_bearer(bearing(token), keys);
    ASSERT_FALSE(refused) << token;
    EXPECT_EQ(refused.failure().message,
              std::string(prefix) + "the token is not a signed-in user's");
  }
}

}  // namespace
}  // namespace fernholt::auth
