#include "auth/password_policy.h"

#include <gtest/gtest.h>

namespace fernholt::auth {
namespace {

TEST(PasswordPolicy, ReasonsForWeakPasswords) {
  struct policy_case {
    std::string_view password;
    std::vector<std::string> reasons;
  };
  const std::vector<policy_case> cases = {
      {"", {"length"}},
      {"abcde", {"length"}},
      {"äöüßé", {"length"}},  // five characters in ten bytes
      {"abcdef", {}},
      {"äöüßéè", {}},
      {"password", {"pwned"}},
      {"Password123!", {"pwned"}},  // passes the page's own rules, still refused
      {"123456", {"pwned"}},
      {"Password123?", {}},
      {"Tr0ub4dor&3 garden", {}},
  };
  for (const auto& [password, reasons] : cases) {
    const password_weakness found = weak_password_reasons(password);
    EXPECT_EQ(found.reasons, reasons) << password;
    EXPECT_EQ(found.message.empty(), reasons.empty()) << password;
  }
}

}  // namespace
}  // namespace fernholt::auth
