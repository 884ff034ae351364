#include "functions/caller.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fernholt::functions {
namespace {

constexpr std::string_view secret = "a-test-secret-of-reasonable-length-0123456789";
constexpr std::string_view user_id = "4d6f3a52-6f0a-4f34-9a8b-3c1f7a4e0b11";
constexpr std::string_view session_id = "9a4e0b11-6f0a-4f34-9a8b-3c1f7a4e0b11";

long long in_seconds(long long offset) {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
             .count() +
         offset;
}

security::token_keys keys() {
  return security::token_keys{std::string(secret), "the-anon-key", "the-service-role-key"};
}

std::string user_token(long long expires_in = 60) {
  return security::sign_token({{"sub", user_id},
                               {"role", "authenticated"},
                               {"session_id", session_id},
                               {"exp", in_seconds(expires_in)}},
                              secret);
}

http::request with_authorization(std::optional<std::string> value) {
  http::request made;
  made.method = "POST";
  if (value) made.headers.emplace("Authorization", *value);
  return made;
}

struct refused_case {
  const char* name;
  std::optional<std::string> authorization;
  std::string_view error;
};

class Refused : public testing::TestWithParam<refused_case> {};

TEST_P(Refused, With401AndAnErrorText) {
  const auto who = read_function_caller(with_authorization(GetParam().authorization), keys());
  ASSERT_FALSE(who);
  EXPECT_EQ(who.failure().status, 401u);
  EXPECT_EQ(who.failure().body, nlohmann::json({{"error", GetParam().error}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    testing::Values(
        refused_case{"no_header", std::nullopt, "Missing authorization header"},
        refused_case{"basic_scheme", "Basic dXNlcjpwYXNz", "Missing authorization header"},
        refused_case{"empty_bearer", "Bearer ", "Missing authorization header"},
        refused_case{"garbage", "Bearer not-a-token", "Invalid JWT"},
        refused_case{"expired", "Bearer " + user_token(-10), "JWT expired"},
        refused_case{"other_secret",
                     "Bearer " + security::sign_token({{"sub", user_id},
                                                       {"role", "authenticated"},
                                                       {"session_id", session_id},
                                                       {"exp", in_seconds(60)}},
                                                      "another-secret-entirely-0123456789abcdef"),
                     "Invalid JWT"},
        refused_case{
            "no_role",
            "Bearer " + security::sign_token({{"sub", user_id}, {"exp", in_seconds(60)}}, secret),
            "Invalid JWT"},
        refused_case{
            "unknown_role",
            "Bearer " +
                security::sign_token({{"role", "postgres"}, {"exp", in_seconds(60)}}, secret),
            "Invalid JWT"},
        refused_case{"user_without_session",
                     "Bearer " + security::sign_token({{"sub", user_id},
                                                       {"role", "authenticated"},
                                                       {"exp", in_seconds(60)}},
                                                      secret),
                     "Invalid JWT"}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(Caller, KeysAndUserTokensAreTold) {
  const auto anon = read_function_caller(with_authorization("Bearer the-anon-key"), keys());
  ASSERT_TRUE(anon);
  EXPECT_EQ(anon.value().caller.role, "anon");
  EXPECT_FALSE(anon.value().is_user());

  const auto service =
      read_function_caller(with_authorization("bearer the-service-role-key"), keys());
  ASSERT_TRUE(service);
  EXPECT_EQ(service.value().caller.role, "service_role");
  EXPECT_FALSE(service.value().is_user());

  const auto user = read_function_caller(with_authorization("Bearer " + user_token()), keys());
  ASSERT_TRUE(user) << user.failure().body.dump();
  EXPECT_EQ(user.value().caller.role, "authenticated");
  EXPECT_EQ(user.value().user_id, user_id);
  EXPECT_EQ(user.value().session_id, session_id);
  EXPECT_EQ(user.value().caller.claims.at("sub"), user_id);
  EXPECT_TRUE(user.value().is_user());
}

TEST(Origin, FollowsAPlainHostElseTheSite) {
  http::request incoming;
  EXPECT_EQ(request_origin(incoming, "http://127.0.0.1:54321"), "http://127.0.0.1:54321");
  incoming.headers.emplace("Host", "localhost:8080");
  EXPECT_EQ(request_origin(incoming, "http://127.0.0.1:54321"), "http://localhost:8080");
  for (const char* host : {"evil.example/x?", "a b", "host\"quote", ""}) {
    http::request odd;
    odd.headers.emplace("Host", host);
    EXPECT_EQ(request_origin(odd, "http://site"), "http://site") << host;
  }
}

}  // namespace
}  // namespace fernholt::functions
