#include "auth/reply.h"

#include <gtest/gtest.h>

namespace fernholt::auth {
namespace {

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

}  // namespace
}  // namespace fernholt::auth
