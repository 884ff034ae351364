/*
 * Tests sign_token and verify_token on three-part tokens: a header, a payload and a signature,
 * each encoded in base64url and joined by dots. It also covers strict base64url decoding and the
 * small crypto helpers. The forge helper builds tokens with any header and payload that still
 * carry a correct signature, so a refusal shows that verification checks more than the signature.
 */
#include "security/tokens.h"

#include <gtest/gtest.h>

#include <chrono>

#include "security/base64url.h"
#include "security/crypto.h"

namespace fernholt::security {
namespace {

constexpr std::string_view secret = "a-test-secret-of-reasonable-length-0123456789";

long long now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Returns the dot-separated part at the given index: 0 is the header, 1 the payload and 2 the
// signature. The last part runs to the end of the token.
std::string part(const std::string& token, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = token.find('.', start) + 1;
  const std::size_t end = token.find('.', start);
  return token.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A token with any header and payload, signed with `key` over exactly those parts.
std::string forge(std::string_view header, std::string_view payload, std::string_view key) {
  // The signature covers the encoded header and payload exactly as text, dot included.
  const std::string input = base64url_encode(header) + "." + base64url_encode(payload);
  return input + "." + base64url_encode(hmac_sha256(key, input));
}

// Nested objects and non-ASCII text must come back equal to what was signed.
TEST(Tokens, SignedClaimsComeBackUnchanged) {
  const nlohmann::json claims = {{"sub", "4d6f3a52-6f0a-4f34-9a8b-3c1f7a4e0b11"},
                                 {"role", "authenticated"},
                                 {"exp", now() + 60},
                                 {"user_metadata", {{"full_name", "Ada Lovelace — ümlaut"}}}};
  const std::string token = sign_token(claims, secret);
  const auto verified = verify_token(token, secret);
  ASSERT_TRUE(verified);
  EXPECT_EQ(verified.value(), claims);
  // The header is fixed at HS256 and JWT, whatever claims are signed.
  EXPECT_EQ(nlohmann::json::parse(*base64url_decode(part(token, 0))),
            nlohmann::json({{"alg", "HS256"}, {"typ", "JWT"}}));
}

TEST(Tokens, RefusesWhatWasNotSignedHereOrHasExpired) {
  const std::string good = sign_token({{"role", "authenticated"}, {"exp", now() + 60}}, secret);
  // Raw payload text that claims a stronger role, used to swap into a real token or to forge new
  // ones.
  const std::string payload = R"({"role":"service_role","exp":)" + std::to_string(now() + 60) + "}";
  const std::string header = R"({"alg":"HS256","typ":"JWT"})";

  struct refused_case {
    const char* name;
    std::string token;
    token_failure failure;
  };
  // Every refusal except a passed expiry is reported as malformed. Forged tokens with a correct
  // signature are still refused when the header's alg is not HS256 or is missing, when exp is not
  // a number, or when the payload is not a JSON object. The part count and padding are also
  // checked.
  const std::vector<refused_case> cases = {
      {"expired", sign_token({{"exp", now() - 1}}, secret), token_failure::expired},
      {"other secret", sign_token({{"exp", now() + 60}}, "another secret"),
       token_failure::malformed},
      {"payload swapped after signing",
       part(good, 0) + "." + base64url_encode(payload) + "." + part(good, 2),
       token_failure::malformed},
      {"signature cut", good.substr(0, good.size() - 2), token_failure::malformed},
      {"alg none without signature",
       base64url_encode(R"({"alg":"none","typ":"JWT"})") + "." + base64url_encode(payload) + ".",
       token_failure::malformed},
      {"alg none signed anyway", forge(R"({"alg":"none"})", payload, secret),
       token_failure::malformed},
      {"alg HS512 label", forge(R"({"alg":"HS512"})", payload, secret), token_failure::malformed},
      {"alg missing", forge(R"({"typ":"JWT"})", payload, secret), token_failure::malformed},
      {"exp as text", forge(header, R"({"exp":"9999999999"})", secret), token_failure::malformed},
      {"payload not an object", forge(header, "[1,2]", secret), token_failure::malformed},
      {"payload not JSON", forge(header, "not json", secret), token_failure::malformed},
      {"two parts", part(good, 0) + "." + part(good, 1), token_failure::malformed},
      {"four parts", good + ".extra", token_failure::malformed},
      {"padding in a part", part(good, 0) + "=." + part(good, 1) + "." + part(good, 2),
       token_failure::malformed},
      {"empty", "", token_failure::malformed},
  };
  // ASSERT_FALSE stops the case before failure() is read from a result that unexpectedly
  // succeeded.
  for (const auto& [name, token, failure] : cases) {
    const auto verified = verify_token(token, secret);
    ASSERT_FALSE(verified) << name;
    EXPECT_EQ(verified.failure(), failure) << name;
  }
}

TEST(Tokens, AcceptsATokenWithoutExpiry) {
  // Keys signed once for a long life (the service-role key) may carry no exp at all.
  const auto verified =
      verify_token(forge(R"({"alg":"HS256"})", R"({"role":"anon"})", secret), secret);
  ASSERT_TRUE(verified);
  EXPECT_EQ(verified.value().at("role"), "anon");
}

// Lengths 0 to 39 cover every remainder modulo 3, so each unpadded tail is round-tripped, and no
// output may contain '+', '/' or '='.
TEST(Base64url, RoundTripsEveryLength) {
  std::string bytes;
  for (int length = 0; length < 40; ++length) {
    const std::string encoded = base64url_encode(bytes);
    EXPECT_EQ(encoded.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(base64url_decode(encoded), bytes) << length;
    bytes += static_cast<char>(length * 37 + 200);
  }
}

// Padding, the standard alphabet's '+' and '/', a space and a lone fourth character are refused.
// "QQ" and "QUI" are the only accepted spellings here.
TEST(Base64url, RefusesOtherSpellings) {
  for (const std::string_view text : {"QQ==", "QQ=", "Q", "QR", "a+b/", "ab c", "QUJ"}) {
    // "QR" and "QUJ" leave stray bits set: another spelling of "A" and "AB".
    EXPECT_FALSE(base64url_decode(text)) << text;
  }
  EXPECT_EQ(base64url_decode("QQ"), "A");
  EXPECT_EQ(base64url_decode("QUI"), "AB");
}

// Strings of different length compare unequal, and two empty strings compare equal.
TEST(Crypto, ComparesWholeStrings) {
  EXPECT_TRUE(equal_constant_time("abc", "abc"));
  EXPECT_FALSE(equal_constant_time("abc", "abd"));
  EXPECT_FALSE(equal_constant_time("abc", "abcd"));
  EXPECT_TRUE(equal_constant_time("", ""));
}

// secret_digest is the lowercase hex of SHA-256, as the "abc" vector shows; random_token returns
// 43 characters, and two calls give different values.
TEST(Crypto, DigestsAreHexOfSha256AndTokensDiffer) {
  EXPECT_EQ(secret_digest("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string first = random_token();
  EXPECT_EQ(first.size(), 43U);
  EXPECT_NE(first, random_token());
}

}  // namespace
}  // namespace fernholt::security
