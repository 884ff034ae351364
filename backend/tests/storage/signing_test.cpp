/*
 * Checks url_signer, which issues a token bound to one bucket and object path with a lifetime and
 * builds an /object/sign address around it, and whose check() accepts that token only for the same
 * object, the same secret and while it has not expired. It also checks that these tokens and the
 * access tokens from security::sign_token cannot stand in for each other.
 */
#include "storage/signing.h"

#include <gtest/gtest.h>

#include "security/tokens.h"

namespace fernholt::storage {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

constexpr std::string_view secret = "a-test-secret-of-reasonable-length-0123456789";
const std::string path = "4d6f3a52/specimen/1700000000000.jpg";

// Takes everything after "?token=", which is 7 characters long.
std::string token_of(const std::string& address) {
  return address.substr(address.find("?token=") + 7);
}

// The address starts with /object/sign/, the bucket and the path, and its token opens that same
// object.
TEST(signed_addresses, open_their_own_object_until_they_expire) {
  const url_signer signer(secret);
  const std::string address =
      signer.address("plant-images", path, seconds(3600), std::chrono::system_clock::now());
  EXPECT_EQ(address.rfind("/object/sign/plant-images/" + path + "?token=", 0), 0U);
  EXPECT_TRUE(signer.check(token_of(address), "plant-images", path).ok());
}

// Issued two hours ago with a one-hour life, the token fails with 400 and an expiry message.
TEST(signed_addresses, are_refused_after_their_lifetime) {
  const url_signer signer(secret);
  const std::string token = signer.token("plant-images", path, seconds(3600),
                                         std::chrono::system_clock::now() - hours(2));
  const auto checked = signer.check(token, "plant-images", path);
  ASSERT_FALSE(checked.ok());
  EXPECT_EQ(checked.failure().status, 400U);
  EXPECT_EQ(checked.failure().message, "The signed address has expired");
}

// The token is tied to the bucket and to the exact path, so a longer path, the containing folder
// or another secret are all refused.
TEST(signed_addresses, are_refused_for_any_other_object_or_secret) {
  const url_signer signer(secret);
  const std::string token =
      signer.token("plant-images", path, seconds(3600), std::chrono::system_clock::now());
  EXPECT_FALSE(signer.check(token, "avatars", path).ok());
  EXPECT_FALSE(signer.check(token, "plant-images", path + "x").ok());
  EXPECT_FALSE(signer.check(token, "plant-images", "4d6f3a52/specimen").ok());
  EXPECT_FALSE(url_signer("another-secret").check(token, "plant-images", path).ok());
}

TEST(signed_addresses, are_refused_when_any_part_is_changed) {
  const url_signer signer(secret);
  const std::string token =
      signer.token("plant-images", path, seconds(3600), std::chrono::system_clock::now());
  // Replaces every seventh character with 'A', or with 'B' where it was already 'A', so each
  // tampered token differs from the original.
  for (std::size_t at = 0; at < token.size(); at += 7) {
    std::string tampered = token;
    tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
    if (tampered == token) continue;
    EXPECT_FALSE(signer.check(tampered, "plant-images", path).ok()) << at;
  }
  EXPECT_FALSE(signer.check("", "plant-images", path).ok());
  // Cutting off the last dot-separated part, the signature, is refused like an empty token.
  EXPECT_FALSE(signer.check(token.substr(0, token.rfind('.')), "plant-images", path).ok());
}

// The two kinds of token share the backend's secret; neither may stand in for the other.
TEST(signed_addresses, and_access_tokens_do_not_open_each_other) {
  const url_signer signer(secret);
  const auto now = std::chrono::system_clock::now();
  const std::string address_token = signer.token("plant-images", path, seconds(3600), now);
  // A signed-address token is not a valid access token.
  EXPECT_FALSE(security::verify_token(address_token, secret).ok());

  // Access-token exp is in whole seconds since the epoch, one hour ahead.
  const long long exp =
      std::chrono::duration_cast<seconds>((now + hours(1)).time_since_epoch()).count();
  // An access token naming the same object in a url claim, signed with the same secret, still does
  // not pass check().
  const std::string access_token = security::sign_token(
      {{"url", "plant-images/" + path}, {"exp", exp}, {"role", "authenticated"}}, secret);
  EXPECT_FALSE(signer.check(access_token, "plant-images", path).ok());
}

}  // namespace
}  // namespace fernholt::storage
