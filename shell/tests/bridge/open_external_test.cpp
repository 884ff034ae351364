/*
 * Checks that is_interceptable_url accepts only web, mail and telephone links, matching the scheme
 * in any letter case, and rejects file, script, FTP and the app's own scheme, as well as the empty
 * string.
 */
#include "bridge/open_external.h"

#include <gtest/gtest.h>

namespace fernholt::bridge {
namespace {

TEST(link_interception, only_web_mail_and_telephone_links_leave_the_webview) {
  struct url_case {
    const char* url;
    bool interceptable;
  };
  const url_case cases[] = {
      {"https://example.org/", true},
      {"HTTP://example.org/", true},
      {"mailto:a@example.org", true},
      {"tel:+123", true},
      {"TEL:+123", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"fernholt://care", false},
      {"ftp://example.org", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_interceptable_url(c.url), c.interceptable) << c.url;
}

}  // namespace
}  // namespace fernholt::bridge
