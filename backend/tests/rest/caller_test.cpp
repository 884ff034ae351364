/*
 * Checks how a REST request's caller is found. request_caller reads the apikey and Authorization
 * headers against token_keys to settle a role and the claims. identity_refusal turns each
 * identity_failure into a 401 body with a PGRST code. Test tokens are signed with the same secret
 * the keys carry, so for them only the role and exp claims decide the outcome.
 */
#include "rest/caller.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fernholt::rest {
namespace {

using security::identity_failure;

// Builds a GET request carrying only the given headers, ready to pass to request_caller.
http::request with_headers(std::initializer_list<std::pair<const char*, std::string>> headers) {
  http::request made;
  made.method = "GET";
  for (const auto& [name, value] : headers) made.headers.emplace(name, value);
  return made;
}

TEST(Caller, RefusalsInPostgrestsShape) {
  struct refusal_case {
    identity_failure failure;
    const char* code;
    const char* message;
  };
  const std::vector<refusal_case> cases = {
      {identity_failure::not_bearer, "PGRST301", "Authorization header is not a bearer token"},
      {identity_failure::malformed, "PGRST301", "invalid JWT"},
      {identity_failure::expired, "PGRST303", "JWT expired"},
      {identity_failure::no_role, "PGRST301", "JWT has no role"},
      {identity_failure::refused_role, "PGRST301", "JWT role may not make requests"},
  };
  // Every refusal is a 401. Only expired uses PGRST303; the others share PGRST301 and differ only
  // in their message.
  for (const auto& [failure, code, message] : cases) {
    const api_error refused = identity_refusal(failure);
    EXPECT_EQ(refused.status, 401U) << message;
    EXPECT_EQ(refused.body,
              nlohmann::json(
                  {{"code", code}, {"details", nullptr}, {"hint", nullptr}, {"message", message}}));
  }
}

TEST(Caller, KeysAndTokensDecideTheRole) {
  // Seconds since the epoch, the same unit as the exp claim.
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  const security::token_keys keys{"the-secret", "public-anon-key", "service-key-text"};
  const std::string user = security::sign_token({{"sub", "8f4c4a41-2c33-4f4b-9ac4-0b6a1e8c2f10"},
                                                 {"role", "authenticated"},
                                                 {"exp", now + 60}},
                                                keys.secret);
  // This token expired five seconds ago, so it must be refused with PGRST303 rather than fall back
  // to anon.
  const std::string expired =
      security::sign_token({{"role", "authenticated"}, {"exp", now - 5}}, keys.secret);

  struct caller_case {
    const char* name;
    http::request incoming;
    std::optional<std::string> role;
    std::string error_code;
  };
  // No headers and the anon key as apikey both give anon. The service key sent as a bearer token
  // gives service_role. A non-Bearer scheme is refused rather than ignored.
  const std::vector<caller_case> cases = {
      {"nothing", with_headers({}), "anon", ""},
      {"anon key as apikey", with_headers({{"apikey", keys.anon_key}}), "anon", ""},
      {"service key", with_headers({{"Authorization", "Bearer " + keys.service_role_key}}),
       "service_role", ""},
      {"user token", with_headers({{"Authorization", "Bearer " + user}}), "authenticated", ""},
      {"expired", with_headers({{"Authorization", "Bearer " + expired}}), std::nullopt, "PGRST303"},
      {"basic scheme", with_headers({{"Authorization", "Basic dXNlcjpwYXNz"}}), std::nullopt,
       "PGRST301"},
  };
  for (const auto& [name, incoming, role, error_code] : cases) {
    const auto found = request_caller(incoming, keys);
    // A caller must be found exactly when a role is expected. The ASSERT ends the test before
    // value() or failure() can be read on the wrong side.
    ASSERT_EQ(static_cast<bool>(found), role.has_value()) << name;
    if (role) {
      EXPECT_EQ(found.value().role, *role) << name;
      continue;
    }
    EXPECT_EQ(found.failure().status, 401U) << name;
    EXPECT_EQ(found.failure().body.at("code"), error_code) << name;
  }
  // The caller keeps the token's claims, so sub reads back exactly as it was signed.
  EXPECT_EQ(request_caller(with_headers({{"Authorization", "Bearer " + user}}), keys)
                .value()
                .claims.at("sub"),
            "8f4c4a41-2c33-4f4b-9ac4-0b6a1e8c2f10");
}

}  // namespace
}  // namespace fernholt::rest
