#include "auth/reply.h"

#include <gtest/gtest.h>

#include <chrono>

#include "auth/request_caller.h"

namespace fernholt::auth {
namespace {

http::request with_headers(std::initializer_list<std::pair<const char*, std::string>> headers) {
  http::request made;
  made.method = "POST";
  for (const auto& [name, value] : headers) made.headers.emplace(name, value);
  return made;
}

TEST(Reply, ErrorShapeFollowsTheClientsApiVersion) {
  const auth_error weak =
      weak_password({"length", "pwned"}, "Password should be at least 6 characters.");
  struct shape_case {
    std::optional<std::string> version;
    nlohmann::json body;
    bool version_header;
  };
  const std::vector<shape_case> cases = {
      {"2024-01-01",
       {{"code", "weak_password"},
        {"msg", "Password should be at least 6 characters."},
        {"weak_password", {{"reasons", {"length", "pwned"}}}}},
       true},
      {"2025-06-30",
       {{"code", "weak_password"},
        {"msg", "Password should be at least 6 characters."},
        {"weak_password", {{"reasons", {"length", "pwned"}}}}},
       true},
      {std::nullopt,
       {{"code", 422},
        {"error_code", "weak_password"},
        {"msg", "Password should be at least 6 characters."},
        {"weak_password", {{"reasons", {"length", "pwned"}}}}},
       false},
      {"2023-12-31",
       {{"code", 422},
        {"error_code", "weak_password"},
        {"msg", "Password should be at least 6 characters."},
        {"weak_password", {{"reasons", {"length", "pwned"}}}}},
       false},
      {"soon",
       {{"code", 422},
        {"error_code", "weak_password"},
        {"msg", "Password should be at least 6 characters."},
        {"weak_password", {{"reasons", {"length", "pwned"}}}}},
       false},
  };
  for (const auto& [version, body, version_header] : cases) {
    http::request incoming;
    if (version) incoming.headers.emplace("x-supabase-api-version", *version);
    const http::response made = reply_error(incoming, weak);
    EXPECT_EQ(made.status, 422U);
    EXPECT_EQ(nlohmann::json::parse(made.body), body) << version.value_or("none");
    EXPECT_EQ(made.headers.count("X-Supabase-Api-Version"), version_header ? 1U : 0U);
    EXPECT_EQ(made.headers.find("Cache-Control")->second, "no-store");
  }
}

TEST(Reply, RateLimitsSayWhenToRetry) {
  const http::response made = reply_error(
      http::request{}, rate_limited("over_request_rate_limit", "Request rate limit reached", 17));
  EXPECT_EQ(made.status, 429U);
  EXPECT_EQ(made.headers.find("Retry-After")->second, "17");
}

TEST(Reply, BodiesMustBeJsonObjects) {
  for (const std::string_view body : {"[]", "\"text\"", "{", "nul"}) {
    http::request incoming;
    incoming.body = body;
    const auto parsed = json_body(incoming);
    ASSERT_FALSE(parsed) << body;
    EXPECT_EQ(parsed.failure().code, "bad_json");
  }
  EXPECT_EQ(json_body(http::request{}).value(), nlohmann::json::object());
}

TEST(RequestCaller, KeysAndTokensDecideTheRole) {
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  const token_keys keys{"the-secret", "public-anon-key", "service-key-text"};
  const std::string user = sign_token({{"sub", "8f4c4a41-2c33-4f4b-9ac4-0b6a1e8c2f10"},
                                       {"role", "authenticated"},
                                       {"exp", now + 60}},
                                      keys.secret);
  const std::string expired =
      sign_token({{"role", "authenticated"}, {"exp", now - 5}}, keys.secret);
  const std::string no_role = sign_token({{"exp", now + 60}}, keys.secret);

  struct caller_case {
    const char* name;
    http::request incoming;
    std::optional<std::string> role;
    std::string error_code;
  };
  const std::vector<caller_case> cases = {
      {"nothing", with_headers({}), "anon", ""},
      {"anon key as apikey", with_headers({{"apikey", keys.anon_key}}), "anon", ""},
      {"anon key as bearer", with_headers({{"Authorization", "Bearer " + keys.anon_key}}), "anon",
       ""},
      {"service key", with_headers({{"Authorization", "Bearer " + keys.service_role_key}}),
       "service_role", ""},
      {"user token, scheme in any case", with_headers({{"authorization", "bEaReR " + user}}),
       "authenticated", ""},
      {"user token beats apikey",
       with_headers({{"apikey", keys.anon_key}, {"Authorization", "Bearer " + user}}),
       "authenticated", ""},
      {"expired", with_headers({{"Authorization", "Bearer " + expired}}), std::nullopt, "PGRST303"},
      {"forged", with_headers({{"Authorization", "Bearer " + user + "x"}}), std::nullopt,
       "PGRST301"},
      {"unknown apikey", with_headers({{"apikey", "made-up"}}), std::nullopt, "PGRST301"},
      {"basic scheme", with_headers({{"Authorization", "Basic dXNlcjpwYXNz"}}), std::nullopt,
       "PGRST301"},
      {"no role", with_headers({{"Authorization", "Bearer " + no_role}}), std::nullopt, "PGRST301"},
  };
  for (const auto& [name, incoming, role, error_code] : cases) {
    const auto found = request_caller(incoming, keys);
    ASSERT_EQ(static_cast<bool>(found), role.has_value()) << name;
    if (role) {
      EXPECT_EQ(found.value().role, *role) << name;
      continue;
    }
    EXPECT_EQ(found.failure().status, 401U) << name;
    EXPECT_EQ(found.failure().body.at("code"), error_code) << name;
  }
  EXPECT_EQ(request_caller(with_headers({{"Authorization", "Bearer " + user}}), keys)
                .value()
                .claims.at("sub"),
            "8f4c4a41-2c33-4f4b-9ac4-0b6a1e8c2f10");
}

}  // namespace
}  // namespace fernholt::auth
