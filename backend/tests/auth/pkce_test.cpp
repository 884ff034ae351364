#include "auth/pkce.h"

#include <gtest/gtest.h>

namespace fernholt::auth {
namespace {

// The example pair of RFC 7636, appendix B.
constexpr std::string_view verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
constexpr std::string_view challenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";

TEST(Pkce, VerifiersMatchTheirChallengeOnly) {
  const pkce_challenge s256{std::string(challenge), "s256"};
  EXPECT_TRUE(verifier_matches(s256, verifier));
  EXPECT_FALSE(verifier_matches(s256, challenge));
  EXPECT_FALSE(verifier_matches(s256, std::string(verifier).replace(0, 1, "e")));

  const pkce_challenge plain{std::string(verifier), "plain"};
  EXPECT_TRUE(verifier_matches(plain, verifier));
  EXPECT_FALSE(verifier_matches(plain, challenge));

  // A verifier outside the allowed length never matches, even against itself as plain.
  const pkce_challenge short_plain{"abc", "plain"};
  EXPECT_FALSE(verifier_matches(short_plain, "abc"));
}

TEST(Pkce, ReadsTheRequestsParameters) {
  struct read_case {
    std::string challenge;
    std::string_view method;
    bool ok;
    std::optional<std::string> method_read;
  };
  const std::vector<read_case> cases = {
      {"", "", true, std::nullopt},
      {std::string(challenge), "s256", true, "s256"},
      {std::string(challenge), "S256", true, "s256"},
      {std::string(challenge), "plain", true, "plain"},
      {std::string(challenge), "", false, std::nullopt},
      {"", "s256", false, std::nullopt},
      {std::string(challenge), "sha1", false, std::nullopt},
      {"too-short", "s256", false, std::nullopt},
      {std::string(129, 'a'), "s256", false, std::nullopt},
      {std::string(43, '+'), "s256", false, std::nullopt},
  };
  for (const auto& [given, method, ok, method_read] : cases) {
    const auto read = read_pkce(given, method);
    ASSERT_EQ(static_cast<bool>(read), ok) << given << " " << method;
    if (!ok) {
      EXPECT_EQ(read.failure().status, 400U);
      EXPECT_EQ(read.failure().code, "validation_failed");
      continue;
    }
    EXPECT_EQ(read.value().has_value(), method_read.has_value());
    if (read.value()) {
      EXPECT_EQ(read.value()->method, *method_read);
    }
  }
}

}  // namespace
}  // namespace fernholt::auth
