#include "http/cors.h"

#include <gtest/gtest.h>

namespace fernholt::http {
namespace {

const cors_policy policy({"fernholt-app://app", "http://localhost:5173"});

request preflight_from(std::string origin) {
  request made;
  made.method = "OPTIONS";
  made.path = "/rest/v1/specimens_v4";
  made.headers.emplace("Origin", std::move(origin));
  made.headers.emplace("access-control-request-method", "PATCH");
  made.headers.emplace("Access-Control-Request-Headers", "apikey, authorization, prefer");
  return made;
}

std::string header(const response& answer, std::string_view name) {
  const auto found = answer.headers.find(name);
  return found == answer.headers.end() ? "" : found->second;
}

TEST(cors, answers_a_preflight_from_an_allowed_origin) {
  const std::optional<response> answer = policy.preflight(preflight_from("fernholt-app://app"));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 204U);
  EXPECT_EQ(header(*answer, "access-control-allow-origin"), "fernholt-app://app");
  EXPECT_NE(header(*answer, "Access-Control-Allow-Methods").find("PATCH"), std::string::npos);
  const std::string allowed = header(*answer, "Access-Control-Allow-Headers");
  for (const char* sent : {"apikey", "authorization", "content-type", "prefer", "range",
                           "accept-profile", "content-profile", "x-client-info", "x-upsert",
                           "cache-control", "x-supabase-api-version"}) {
    EXPECT_NE(allowed.find(sent), std::string::npos) << sent;
  }
  EXPECT_EQ(header(*answer, "Vary"), "Origin");

  response decorated = *answer;
  policy.decorate(preflight_from("fernholt-app://app"), decorated);
  EXPECT_EQ(decorated.headers.count("Vary"), 1U);
  EXPECT_EQ(decorated.headers.count("Access-Control-Allow-Origin"), 1U);
}

TEST(cors, refuses_a_preflight_from_another_origin_without_allowing_it) {
  for (const char* origin :
       {"http://evil.example", "http://localhost:5174", "null", "FERNHOLT-APP://APP"}) {
    const std::optional<response> answer = policy.preflight(preflight_from(origin));
    ASSERT_TRUE(answer) << origin;
    EXPECT_EQ(answer->status, 403U) << origin;
    EXPECT_EQ(header(*answer, "Access-Control-Allow-Origin"), "") << origin;
  }
}

TEST(cors, leaves_other_requests_to_the_routes) {
  request plain_options = preflight_from("fernholt-app://app");
  plain_options.headers.erase("Access-Control-Request-Method");
  EXPECT_FALSE(policy.preflight(plain_options));

  request get = preflight_from("fernholt-app://app");
  get.method = "GET";
  EXPECT_FALSE(policy.preflight(get));

  request no_origin = preflight_from("");
  no_origin.headers.erase("Origin");
  EXPECT_FALSE(policy.preflight(no_origin));
}

TEST(cors, decorates_replies_to_allowed_origins_only) {
  request incoming = preflight_from("http://localhost:5173");
  incoming.method = "GET";
  response allowed = response::json(200, nlohmann::json::array());
  policy.decorate(incoming, allowed);
  EXPECT_EQ(header(allowed, "Access-Control-Allow-Origin"), "http://localhost:5173");
  const std::string exposed = header(allowed, "Access-Control-Expose-Headers");
  for (const char* read : {"Content-Range", "X-Total-Count", "Content-Location"}) {
    EXPECT_NE(exposed.find(read), std::string::npos) << read;
  }
  EXPECT_EQ(header(allowed, "Vary"), "Origin");

  request foreign = incoming;
  foreign.headers.erase("Origin");
  foreign.headers.emplace("Origin", "http://evil.example");
  response refused = response::json(200, nlohmann::json::array());
  policy.decorate(foreign, refused);
  EXPECT_EQ(header(refused, "Access-Control-Allow-Origin"), "");
  EXPECT_EQ(header(refused, "Access-Control-Expose-Headers"), "");
  EXPECT_EQ(header(refused, "Vary"), "Origin");
}

}  // namespace
}  // namespace fernholt::http
