/*
 * Runs every kind of credential through identify, identify_data_request and identify_bearer, and
 * reduces each result to a role plus a signed-in flag, or to an identity_failure. It compares that
 * outcome with a table. Tokens are signed with the shared test secret, and their expiry is set
 * relative to the current clock, so expired and live cases are built at run time.
 */
#include "security/identity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <variant>

#include "security/credentials.h"

namespace fernholt::security {
namespace {

// Tokens made by signed_here use keys.secret, so identify accepts their signatures; the two key
// texts are matched exactly, so one extra character is refused.
const token_keys keys{"a-test-secret-of-reasonable-length-0123456789", "public-anon-key",
                      "service-role-key-text"};
constexpr std::string_view user_id = "8f4c4a41-2c33-4f4b-9ac4-0b6a1e8c2f10";
constexpr std::string_view session_id = "9a4e0b11-6f0a-4f34-9a8b-3c1f7a4e0b11";

// Current Unix time in seconds plus an offset; an offset of -5 gives an exp five seconds in the
// past, and 60 gives one a minute ahead.
long long in_seconds(long long offset) {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
             .count() +
         offset;
}

std::string signed_here(nlohmann::json claims) { return sign_token(claims, keys.secret); }

// Carries sub, role, session_id and exp, the full set that the table shows is needed for the
// signed-in flag; dropping session_id leaves the role but clears the flag.
std::string user_token(long long expires_in = 60) {
  return signed_here({{"sub", user_id},
                      {"role", "authenticated"},
                      {"session_id", session_id},
                      {"exp", in_seconds(expires_in)}});
}

// What a credential came to: a role and whether it is a signed-in person, or a failure.
struct named {
  std::string role;
  bool user;
  // The defaulted comparison lets the outcome variant be compared directly with EXPECT_EQ.
  bool operator==(const named&) const = default;
};
using outcome = std::variant<named, identity_failure>;

// The failure is checked first, so value() is only read from a successful result.
outcome outcome_of(const identity_result& found) {
  if (!found) return found.failure();
  return named{found.value().caller.role, found.value().is_user()};
}

TEST(Identify, OneRuleSetForEveryToken) {
  struct token_case {
    const char* name;
    std::string token;
    outcome expected;
  };
  // Keys and signed tokens go through the same rules: a token signed for anon or service_role ends
  // the same way as the key itself, never as a signed-in person. The role must be text and match
  // exactly, so the number 7, the postgres role and a differently cased name are all refused. A
  // token with no exp is accepted.
  const std::vector<token_case> cases = {
      {"the anonymous key", keys.anon_key, named{"anon", false}},
      {"the service-role key", keys.service_role_key, named{"service_role", false}},
      {"a user's token", user_token(), named{"authenticated", true}},
      {"a user token without its session",
       signed_here({{"sub", user_id}, {"role", "authenticated"}, {"exp", in_seconds(60)}}),
       named{"authenticated", false}},
      {"a token signed for anon", signed_here({{"role", "anon"}, {"exp", in_seconds(60)}}),
       named{"anon", false}},
      {"a token signed for service_role", signed_here({{"role", "service_role"}}),
       named{"service_role", false}},
      {"empty", "", identity_failure::malformed},
      {"not a token", "x.y.z", identity_failure::malformed},
      {"another secret",
       sign_token({{"role", "authenticated"}, {"exp", in_seconds(60)}}, "another secret"),
       identity_failure::malformed},
      {"a key with a character more", keys.anon_key + "x", identity_failure::malformed},
      {"expired", user_token(-5), identity_failure::expired},
      {"no role", signed_here({{"sub", user_id}, {"exp", in_seconds(60)}}),
       identity_failure::no_role},
      {"a role that is no text", signed_here({{"role", 7}}), identity_failure::no_role},
      {"the database owner's role", signed_here({{"role", "postgres"}}),
       identity_failure::refused_role},
      {"a role of the right name in another case", signed_here({{"role", "Authenticated"}}),
       identity_failure::refused_role},
  };
  // The case name is streamed into a failure to say which row broke.
  for (const auto& [name, token, expected] : cases) {
    EXPECT_EQ(outcome_of(identify(token, keys)), expected) << name;
  }
}

// The user and session ids come from the token's claims, and the expiry is kept. With the default
// 60-second lifetime the identity is live now and expired two minutes later.
TEST(Identify, KeepsWhatAUserTokenSays) {
  const auto who = identify(user_token(), keys);
  ASSERT_TRUE(who);
  EXPECT_EQ(who.value().user_id, user_id);
  EXPECT_EQ(who.value().session_id, session_id);
  EXPECT_EQ(who.value().caller.claims.at("sub"), user_id);
  ASSERT_TRUE(who.value().expires);
  const auto now = std::chrono::system_clock::now();
  EXPECT_FALSE(who.value().expired(now));
  EXPECT_TRUE(who.value().expired(now + std::chrono::minutes(2)));
}

// A key yields claims holding only its role and no expiry time, unlike a signed token.
TEST(Identify, KeysCarryOnlyTheirRole) {
  for (const auto& [key, role] :
       {std::pair{keys.anon_key, "anon"}, std::pair{keys.service_role_key, "service_role"}}) {
    const auto who = identify(key, keys);
    ASSERT_TRUE(who) << role;
    EXPECT_EQ(who.value().caller.claims, nlohmann::json({{"role", role}})) << role;
    EXPECT_FALSE(who.value().expires) << role;
  }
  // A request with no headers is let through as anonymous (see the table below), but with an empty
  // claims object instead of the anon key's {"role": "anon"}.
  EXPECT_EQ(identify_data_request(http::request{}, keys).value().caller.claims,
            nlohmann::json::object());
}

// Builds a request carrying only the given headers, so each case controls exactly what the lookup
// can find.
http::request with_headers(std::initializer_list<std::pair<const char*, std::string>> headers) {
  http::request made;
  for (const auto& [name, value] : headers) made.headers.emplace(name, value);
  return made;
}

// A data request falls back to anonymous when it has no credential, an empty apikey or the anon
// key, and it refuses an unknown apikey. A bearer lookup reads only Authorization, so an apikey
// alone counts as missing. The scheme is matched in any case, a bearer wins over an apikey, and
// "Bearer " with nothing after it counts as not_bearer.
TEST(Credentials, WhereEachKindOfRequestFindsItsToken) {
  struct request_case {
    const char* name;
    http::request incoming;
    outcome data_request;
    outcome bearer;
  };
  const std::vector<request_case> cases = {
      {"nothing", with_headers({}), named{"anon", false}, identity_failure::missing},
      {"an empty apikey", with_headers({{"apikey", ""}}), named{"anon", false},
       identity_failure::missing},
      {"the anonymous key as apikey", with_headers({{"apikey", keys.anon_key}}),
       named{"anon", false}, identity_failure::missing},
      {"an unknown apikey", with_headers({{"apikey", "made-up"}}), identity_failure::malformed,
       identity_failure::missing},
      {"the scheme in any case", with_headers({{"authorization", "bEaReR " + user_token()}}),
       named{"authenticated", true}, named{"authenticated", true}},
      {"the bearer beats the apikey",
       with_headers({{"apikey", keys.anon_key}, {"Authorization", "Bearer " + user_token()}}),
       named{"authenticated", true}, named{"authenticated", true}},
      {"another scheme", with_headers({{"Authorization", "Basic dXNlcjpwYXNz"}}),
       identity_failure::not_bearer, identity_failure::not_bearer},
      {"a bearer without a credential", with_headers({{"Authorization", "Bearer "}}),
       identity_failure::not_bearer, identity_failure::not_bearer},
      {"an expired bearer", with_headers({{"Authorization", "Bearer " + user_token(-5)}}),
       identity_failure::expired, identity_failure::expired},
  };
  // Each request is checked by both lookups, so one row pins down how the two differ on the same
  // headers.
  for (const auto& [name, incoming, data_request, bearer] : cases) {
    EXPECT_EQ(outcome_of(identify_data_request(incoming, keys)), data_request) << name;
    EXPECT_EQ(outcome_of(identify_bearer(incoming, keys)), bearer) << name;
  }
}

}  // namespace
}  // namespace fernholt::security
