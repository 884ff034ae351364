/*
 * Checks the realtime identity handling. refusal_text maps each identity_failure to the text a
 * client sees. identity_of turns a signed token or a bare key into an identity whose expiry can be
 * tested against a given time.
 */
#include "realtime/identity.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fernholt::realtime {
namespace {

using security::identity_failure;

TEST(Identity, RefusalsAreTheTextsClientsAreShown) {
  struct refusal_case {
    identity_failure failure;
    const char* text;
  };
  const std::vector<refusal_case> cases = {
      {identity_failure::malformed, "Invalid token"},
      {identity_failure::expired, "Token has expired"},
      {identity_failure::no_role, "Invalid token"},
      {identity_failure::refused_role, "Invalid token"},
  };
  // Only expired has its own text. malformed, no_role and refused_role all read "Invalid token",
  // so a client cannot tell those three apart.
  for (const auto& [failure, text] : cases) EXPECT_EQ(refusal_text(failure), text);
}

TEST(Identity, AUserTokenHoldsUntilItsExpiry) {
  const security::token_keys keys{"a-test-secret-of-reasonable-length-0123456789", "anon-key",
                                  "service-key"};
  const auto now = std::chrono::system_clock::now();
  // exp is counted in whole seconds since the epoch and set 60 seconds after now. So now + 61s
  // lies past it and now does not.
  const long long exp =
      std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() + 60;
  const auto who =
      identity_of(security::sign_token(
                      {{"sub", "someone"}, {"role", "authenticated"}, {"exp", exp}}, keys.secret),
                  keys);
  ASSERT_TRUE(who);
  EXPECT_EQ(who.value().caller.role, "authenticated");
  EXPECT_FALSE(who.value().expired(now));
  EXPECT_TRUE(who.value().expired(now + std::chrono::seconds(61)));
  // A key that is not a token gives an identity with no expiry at all.
  EXPECT_EQ(identity_of("anon-key", keys).value().expires, std::nullopt);
  EXPECT_EQ(identity_of("a.b.c", keys).error_message(), "Invalid token");
}

}  // namespace
}  // namespace fernholt::realtime
