/*
 * Checks that hash_password gives a salted bcrypt string that only the exact same password
 * matches, with limits on length and embedded zero bytes, and that stored text that is not a valid
 * hash never matches.
 */
#include "security/passwords.h"

#include <gtest/gtest.h>

namespace fernholt::security {
namespace {

// Hashing the same password twice gives different strings because each carries its own salt; the
// "$2b$10$" prefix fixes the variant and a cost of 10.
TEST(Passwords, HashesAreSaltedBcryptThatOnlyTheSamePasswordMatches) {
  const auto first = hash_password("Correct horse 9!");
  const auto second = hash_password("Correct horse 9!");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first.value().starts_with("$2b$10$")) << first.value();
  EXPECT_NE(first.value(), second.value());
  EXPECT_TRUE(password_matches("Correct horse 9!", first.value()));
  EXPECT_TRUE(password_matches("Correct horse 9!", second.value()));
  // A changed case, a missing character, an empty password and one extra character must all fail.
  for (const std::string_view other :
       {"correct horse 9!", "Correct horse 9", "", "Correct horse 9!!"}) {
    EXPECT_FALSE(password_matches(other, first.value())) << other;
  }
}

TEST(Passwords, OnlyTheWholePasswordCounts) {
  // bcrypt reads 72 bytes and stops at a zero byte: longer input must not match its prefix.
  const std::string longest(password_max_bytes, 'p');
  const auto stored = hash_password(longest);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(password_matches(longest, stored.value()));
  EXPECT_FALSE(password_matches(longest + "extra", stored.value()));

  const auto short_stored = hash_password("prefix");
  ASSERT_TRUE(short_stored);
  // The explicit length of 13 keeps the zero byte and the text after it, so the check covers input
  // that bcrypt would otherwise cut short at the prefix.
  EXPECT_FALSE(password_matches(std::string("prefix\0suffix", 13), short_stored.value()));
}

// An empty string, a placeholder, plain text and a cut-off bcrypt prefix never match, not even an
// empty password against an empty stored value.
TEST(Passwords, NoStoredHashNeverMatches) {
  for (const std::string_view stored : {"", "*", "plain text", "$2b$10$short"}) {
    EXPECT_FALSE(password_matches("", stored)) << stored;
    EXPECT_FALSE(password_matches("plain text", stored)) << stored;
  }
}

}  // namespace
}  // namespace fernholt::security
