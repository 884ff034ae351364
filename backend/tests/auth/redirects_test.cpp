#include "auth/redirects.h"

#include <gtest/gtest.h>

namespace fernholt::auth {
namespace {

redirect_policy policy() {
  config::settings settings;
  settings.site_url = "http://127.0.0.1:54321";
  settings.cors_origins = {"fernholt-app://app", "http://localhost:5173"};
  settings.redirect_allow_list = {"https://fernholt.example/auth/desktop-callback",
                                  "https://preview.example/app/*"};
  return make_redirect_policy(settings);
}

TEST(Redirects, AllowListDecisions) {
  struct redirect_case {
    std::string_view requested;
    bool allowed;
  };
  const std::vector<redirect_case> cases = {
      {"http://127.0.0.1:54321/auth/desktop-callback", true},
      {"http://127.0.0.1:54321/sanctuary?x=1#top", true},
      {"http://127.0.0.1:54321", true},
      {"HTTP://127.0.0.1:54321/update-password", true},
      {"http://localhost:5173/sanctuary", true},
      {"fernholt-app://app/update-password", true},
      {"https://fernholt.example/auth/desktop-callback", true},
      {"https://fernholt.example/auth/desktop-callback?from=desktop", true},
      {"https://fernholt.example/auth/desktop-callback/more", false},
      {"https://fernholt.example/", false},
      {"https://preview.example/app/", true},
      {"https://preview.example/app/deep/page", true},
      {"https://preview.example/application", false},
      {"https://preview.example/other", false},
      // Other hosts, and spellings that make a parser and a browser disagree about the host.
      {"http://127.0.0.1:54321.evil.example/", false},
      {"http://127.0.0.1:54321@evil.example/", false},
      {"http://evil.example/?next=http://127.0.0.1:54321/", false},
      {"http://127.0.0.1:5432/", false},
      {"https://127.0.0.1:54321/", false},
      {"http://127.0.0.1:54321\\@evil.example/", false},
      {"http://127.0.0.1:54321/ path", false},
      {"http://127.0.0.1:54321/pfl\xC3\xA4nze", false},
      {"//127.0.0.1:54321/", false},
      {"/sanctuary", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  const redirect_policy rules = policy();
  for (const auto& [requested, allowed] : cases) {
    EXPECT_EQ(is_allowed_redirect(rules, requested), allowed) << requested;
    EXPECT_EQ(resolve_redirect(rules, requested),
              allowed ? std::string(requested) : "http://127.0.0.1:54321")
        << requested;
  }
}

TEST(Redirects, OriginsAreLowerCaseSchemeAndAuthority) {
  EXPECT_EQ(url_origin("HTTP://LocalHost:5173/Path?q"), "http://localhost:5173");
  EXPECT_EQ(url_origin("fernholt-app://app"), "fernholt-app://app");
  EXPECT_FALSE(url_origin("mailto:someone@example.com"));
  EXPECT_FALSE(url_origin("http:///path"));
}

}  // namespace
}  // namespace fernholt::auth
