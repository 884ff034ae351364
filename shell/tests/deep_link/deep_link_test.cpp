/*
 * Checks that urls_from_arguments returns a launch argument only when it starts with the given
 * scheme and a colon in any letter case, keeping its spelling, and only when it is the sole
 * argument; two such arguments yield nothing.
 */
#include "deep_link/deep_link.h"

#include <gtest/gtest.h>

namespace fernholt::deep_link {
namespace {

using urls = std::vector<std::string>;

TEST(deep_link, only_a_single_url_of_the_desktop_scheme_is_taken) {
  struct launch_case {
    urls arguments;
    urls taken;
  };
  const launch_case cases[] = {
      {{"fernholt://auth-callback?code=abc"}, {"fernholt://auth-callback?code=abc"}},
      {{"FERNHOLT://care"}, {"FERNHOLT://care"}},
      {{"fernholt:care"}, {"fernholt:care"}},
      {{}, {}},
      {{"https://example.org"}, {}},
      {{"fernholt-app://app/"}, {}},
      {{"/home/user/fernholt://x"}, {}},
      {{"fernholt://care", "fernholt://brief"}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(urls_from_arguments(c.arguments, "fernholt"), c.taken);
}

}  // namespace
}  // namespace fernholt::deep_link
