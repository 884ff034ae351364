/*
 * Checks that storage turns each identity failure into a 401 reply in the storage client's JSON
 * shape, and that a request with no credential is treated as anonymous.
 */
#include "storage/caller.h"

#include <gtest/gtest.h>

#include "storage/replies.h"

namespace fernholt::storage {
namespace {

using security::identity_failure;

// Every failure gives status 401 with statusCode as the text "401", error InvalidJWT and a message
// of its own.
TEST(Caller, RefusalsInTheStorageClientsShape) {
  struct refusal_case {
    identity_failure failure;
    const char* message;
  };
  const std::vector<refusal_case> cases = {
      {identity_failure::not_bearer, "Authorization header is not a bearer token"},
      {identity_failure::malformed, "invalid JWT"},
      {identity_failure::expired, "JWT expired"},
      {identity_failure::no_role, "JWT has no role"},
      {identity_failure::refused_role, "JWT role may not make requests"},
  };
  for (const auto& [failure, message] : cases) {
    const http::response made = refusal(identity_refusal(failure));
    EXPECT_EQ(made.status, 401U) << message;
    EXPECT_EQ(
        nlohmann::json::parse(made.body),
        nlohmann::json({{"statusCode", "401"}, {"error", "InvalidJWT"}, {"message", message}}));
  }
}

// With no headers at all, the caller's role is anon whatever the key texts are.
TEST(Caller, NoCredentialIsAnonymous) {
  const auto who =
      request_caller(http::request{}, security::token_keys{"secret", "anon", "service"});
  ASSERT_TRUE(who);
  EXPECT_EQ(who.value().role, "anon");
}

}  // namespace
}  // namespace fernholt::storage
