#include "auth/url_text.h"

#include <gtest/gtest.h>

#include "auth/html.h"
#include "auth/mail.h"

namespace fernholt::auth {
namespace {

TEST(UrlText, AddsQueryAndFragmentWhereTheyBelong) {
  struct address_case {
    std::string_view url;
    std::string query;
    std::string fragment;
  };
  const std::vector<address_case> cases = {
      {"http://h/cb", "http://h/cb?code=a%20b", "http://h/cb#code=a%20b"},
      {"http://h/cb?x=1", "http://h/cb?x=1&code=a%20b", "http://h/cb?x=1#code=a%20b"},
      {"http://h/cb#old", "http://h/cb?code=a%20b#old", "http://h/cb#code=a%20b"},
      {"fernholt-app://app/x?y#z", "fernholt-app://app/x?y&code=a%20b#z",
       "fernholt-app://app/x?y#code=a%20b"},
  };
  for (const auto& [url, query, fragment] : cases) {
    EXPECT_EQ(with_query(url, {{"code", "a b"}}), query) << url;
    EXPECT_EQ(with_fragment(url, {{"code", "a b"}}), fragment) << url;
  }
  EXPECT_EQ(encode_pairs({{"a&b", "c=d/é"}}), "a%26b=c%3Dd%2F%C3%A9");
}

TEST(UrlText, ReadsFormsOrRefusesThem) {
  const auto form = parse_form("state=abc&email=ada%40example.com&name=Ada+L%C3%B6ve&&flag");
  ASSERT_TRUE(form);
  EXPECT_EQ(first_value(*form, "state"), "abc");
  EXPECT_EQ(first_value(*form, "email"), "ada@example.com");
  EXPECT_EQ(first_value(*form, "name"), "Ada Löve");
  EXPECT_EQ(first_value(*form, "flag"), "");
  EXPECT_EQ(first_value(*form, "missing"), "");

  for (const std::string_view body : {"a=%", "a=%4", "a=%zz", "a=%FF", "a=%C3"}) {
    EXPECT_FALSE(parse_form(body)) << body;
  }
}

TEST(Mail, LinksOpenThePagesConfirmScreen) {
  EXPECT_EQ(confirm_link("http://127.0.0.1:54321", "tok_-123", "signup"),
            "http://127.0.0.1:54321/auth/confirm?token_hash=tok_-123&type=signup");
  EXPECT_EQ(
      confirm_link("http://127.0.0.1:54321", "tok", "recovery",
                   "http://127.0.0.1:54321/auth/desktop-callback"),
      "http://127.0.0.1:54321/auth/confirm?token_hash=tok&type=recovery&redirect_to=http%3A%2F%"
      "2F127.0.0.1%3A54321%2Fauth%2Fdesktop-callback");

  config::settings settings;
  settings.site_url = "http://127.0.0.1:54321";
  settings.cors_origins = {"fernholt-app://app", "http://localhost:5173"};
  const redirect_policy policy = make_redirect_policy(settings);
  EXPECT_EQ(link_base(policy, "http://localhost:5173/sanctuary"), "http://localhost:5173");
  // The shell's own origin cannot be opened from a mail program: the site serves the link.
  EXPECT_EQ(link_base(policy, "fernholt-app://app/update-password"), "http://127.0.0.1:54321");
  EXPECT_EQ(link_base(policy, "http://evil.example/"), "http://127.0.0.1:54321");
  EXPECT_EQ(link_base(policy, ""), "http://127.0.0.1:54321");

  const mail made =
      recovery_mail("ada@example.com", "http://h/auth/confirm?token_hash=t&type=recovery");
  EXPECT_NE(made.text.find("http://h/auth/confirm?token_hash=t&type=recovery"), std::string::npos);
  EXPECT_NE(made.html.find("href=\"http://h/auth/confirm?token_hash=t&amp;type=recovery\""),
            std::string::npos);
  ASSERT_EQ(made.links.size(), 1U);
}

TEST(Html, EscapesEverythingThatCouldOpenMarkup) {
  EXPECT_EQ(html_escape(R"(<a href="x" onclick='y'>&</a>)"),
            "&lt;a href=&quot;x&quot; onclick=&#39;y&#39;&gt;&amp;&lt;/a&gt;");
}

}  // namespace
}  // namespace fernholt::auth
