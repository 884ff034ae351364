#include "auth/email_address.h"

#include <gtest/gtest.h>

#include "auth/context.h"

namespace fernholt::auth {
namespace {

TEST(EmailAddress, NormalisesOrRefuses) {
  struct email_case {
    std::string entered;
    std::optional<std::string> normalised;
  };
  const std::vector<email_case> cases = {
      {"ada@example.com", "ada@example.com"},
      {"  Ada.Lovelace@Example.COM \n", "ada.lovelace@example.com"},
      {"first+tag@sub.example.co.uk", "first+tag@sub.example.co.uk"},
      {"Ünïcode@example.com", "Ünïcode@example.com"},  // only ASCII letters change case
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"ada", std::nullopt},
      {"ada@", std::nullopt},
      {"@example.com", std::nullopt},
      {"ada@example", std::nullopt},
      {"ada@example.", std::nullopt},
      {"ada@.example.com", std::nullopt},
      {"ada@example..com", std::nullopt},
      {"ada@@example.com", std::nullopt},
      {"a@b@example.com", std::nullopt},
      {"ada lovelace@example.com", std::nullopt},
      {"ada@exa\tmple.com", std::nullopt},
      {"ada@example.com\r\nBcc: eve@example.com", std::nullopt},
      {"<ada@example.com>", std::nullopt},
      {std::string(250, 'a') + "@example.com", std::nullopt},
  };
  for (const auto& [entered, normalised] : cases) {
    EXPECT_EQ(normalise_email(entered), normalised) << entered;
  }
}

TEST(LocalPages, OnlyLoopbackPeersCount) {
  for (const std::string_view address : {"127.0.0.1", "127.1.2.3", "::1", "::ffff:127.0.0.1"}) {
    EXPECT_TRUE(is_loopback(address)) << address;
  }
  for (const std::string_view address :
       {"192.168.1.20", "10.0.0.1", "::ffff:10.0.0.1", "fe80::1", "", "1127.0.0.1"}) {
    EXPECT_FALSE(is_loopback(address)) << address;
  }
}

}  // namespace
}  // namespace fernholt::auth
