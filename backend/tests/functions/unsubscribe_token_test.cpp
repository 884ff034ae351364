/*
 * Checks that unsubscribe_token signs an account id with a secret. unsubscribe_token_owner must
 * give the id back only for an unaltered token made with that same secret.
 */
#include "functions/unsubscribe_token.h"

#include <gtest/gtest.h>

namespace fernholt::functions {
namespace {

constexpr std::string_view secret = "a-test-secret-of-reasonable-length-0123456789";
constexpr std::string_view user_id = "4d6f3a52-6f0a-4f34-9a8b-3c1f7a4e0b11";

TEST(UnsubscribeToken, NamesItsAccount) {
  const std::string token = unsubscribe_token(user_id, secret);
  EXPECT_EQ(unsubscribe_token_owner(token, secret), std::string(user_id));
}

TEST(UnsubscribeToken, RefusesWhatThisBackendDidNotMake) {
  const std::string token = unsubscribe_token(user_id, secret);
  const std::string other_user = "5d6f3a52-6f0a-4f34-9a8b-3c1f7a4e0b11";
  std::string flipped = token;
  flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
  // The splicing shows the token is the account id, a '.', then the proof. Each forgery changes
  // one part: the secret, the id, the last proof character, a trailing addition, or the proof
  // removed entirely. Every one must yield no owner.
  for (const std::string& forged : {
           unsubscribe_token(user_id, "another-secret-entirely-0123456789abcdef"),
           other_user + token.substr(token.find('.')),  // another account, same proof
           flipped,
           token.substr(0, token.find('.')),  // no proof at all
           std::string("not-a-uuid") + token.substr(token.find('.')),
           token + "=",
           std::string(),
       }) {
    EXPECT_FALSE(unsubscribe_token_owner(forged, secret)) << forged;
  }
}

}  // namespace
}  // namespace fernholt::functions
