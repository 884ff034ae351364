/*
 * Tests serve() against a small fixture site, checking which stored file answers each request, how
 * the answer is typed, which answers carry a content security policy, and how stored ".br" twins,
 * missing files and undecodable entries come back. It also checks the table's own find(), which
 * matches only exact stored paths. Every test builds the same site() fixture except the two that
 * need a site without an entry page or with a damaged entry.
 */
#include "serving/serve.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture_table.h"
#include "serving/brotli_decode.h"
#include "serving/content_security_policy.h"

namespace fernholt::serving {
namespace {

// Passed to every serve() call and also to content_security_policy(), so the expected policies
// below are built from exactly the inputs serve() gets.
const policy_origins origins{
    .backend_canonical = "https://abcdefgh.supabase.co",
    .backend_public = "https://api.fernholt.example",
    .weather_forecast = "https://api.open-meteo.com",
    .weather_geocoding = "https://geocoding-api.open-meteo.com",
    .analytics_tag = "",
    .analytics_collector = "",
};

// A body whose leading bytes, not its text, are what TypesTheBodyByItsBytesOrTheRequestedPath
// expects to come back as image/png; the 32 zero bytes only give it some length.
const std::string png = "\x89PNG\r\n\x1a\n" + std::string(32, '\0');

// The optional third field of an entry lists that page's inline script hashes, and the second
// argument holds the table-wide script hashes. SendsPrecompressedTwinsAsStored and EmbeddedTable
// expect the table to also hold "/assets/main.js.br", which this list does not name.
fixtures::fixture_table site() {
  return fixtures::fixture_table(
      {
          {"/index.html", "entry page"},
          {"/about.html", "about page"},
          {"/blog/index.html", "blog index"},
          {"/blog/first-post.html", "first post"},
          {"/guide.html", "guide page"},
          {"/guide/index.html", "guide folder"},
          {"/help/inline.html", "help page", {"'sha256-inline='"}},
          {"/assets/main.js", "console.log('main');"},
          {"/assets/logo.png", png},
          {"/icons/leaf.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
          {"/my file.txt", "spaced"},
          {"/caf\xc3\xa9.html", "café page"},
      },
      {"'sha256-main='"});
}

// Traced from the cases: "/about" falls to "/about.html", "/blog" to "/blog/index.html", and
// "/guide" matches "/guide.html" before "/guide/index.html". Paths with no matching file, such as
// "/sanctuary/specimen/42" or the undecodable "/%zz", fall back to the entry page. Percent escapes
// are decoded before lookup, including the two-byte UTF-8 in "/caf%C3%A9".
TEST(Serve, AnswersEveryRequestFromTheFirstFallbackThatExists) {
  const fixtures::fixture_table fixture = site();
  const struct {
    std::string_view request;
    std::string_view body;
  } cases[] = {
      {"/sanctuary", "entry page"},
      {"/sanctuary/specimen/42", "entry page"},
      {"/", "entry page"},
      {"", "entry page"},
      {"/index.html", "entry page"},
      {"/about", "about page"},
      {"/about/", "about page"},
      {"/about.html", "about page"},
      {"/blog", "blog index"},
      {"/blog/", "blog index"},
      {"/blog/first-post", "first post"},
      {"/guide", "guide page"},  // "/guide.html" comes before "/guide/index.html"
      {"/guide/", "guide page"},
      {"/guide/index", "guide folder"},
      {"/my%20file.txt", "spaced"},
      {"/caf%C3%A9", "café page"},
      {"/%zz", "entry page"},
      {"/assets/main.js", "console.log('main');"},
  };
  for (const auto& [request, body] : cases) {
    const auto answer = serve(fixture.table(), request, origins);
    // ASSERT rather than EXPECT, because the body check below cannot run on a failed answer; the
    // error message is printed with the request.
    ASSERT_TRUE(answer) << request << ": " << answer.error_message();
    EXPECT_EQ(answer.value().body, body) << request;
  }
}

// Routes that fall back to a page are typed text/html like the page that answers them, and the
// spaced ".txt" file is typed only after its name is decoded.
TEST(Serve, TypesTheBodyByItsBytesOrTheRequestedPath) {
  const fixtures::fixture_table fixture = site();
  const struct {
    std::string_view request;
    std::string_view type;
  } cases[] = {
      {"/sanctuary", "text/html"},
      {"/about", "text/html"},
      {"/assets/main.js", "text/javascript"},
      {"/assets/logo.png", "image/png"},
      {"/icons/leaf.svg", "image/svg+xml"},
      {"/my%20file.txt", "text/plain"},
  };
  for (const auto& [request, type] : cases) {
    const auto answer = serve(fixture.table(), request, origins);
    ASSERT_TRUE(answer) << request;
    EXPECT_EQ(answer.value().content_type, type) << request;
  }
}

TEST(Serve, AttachesThePolicyToHtmlDocumentsOnly) {
  const fixtures::fixture_table fixture = site();
  const std::vector<std::string_view> no_inline_scripts;
  const std::vector<std::string_view> help_inline_scripts{"'sha256-inline='"};
  // Built with no inline hashes, this is the policy every page without inline scripts should
  // carry, whether it is reached by "/" or by a fallback route.
  const std::string plain_policy =
      content_security_policy(origins, fixture.table().script_hashes, no_inline_scripts);
  const std::string help_policy =
      content_security_policy(origins, fixture.table().script_hashes, help_inline_scripts);
  // Non-HTML answers must carry no policy at all (nullopt), not an empty string.
  const struct {
    std::string_view request;
    std::optional<std::string> policy;
  } cases[] = {
      {"/", plain_policy},
      {"/sanctuary", plain_policy},
      {"/blog", plain_policy},
      {"/help/inline", help_policy},
      {"/assets/main.js", std::nullopt},
      {"/assets/logo.png", std::nullopt},
      {"/my%20file.txt", std::nullopt},
  };
  for (const auto& [request, policy] : cases) {
    const auto answer = serve(fixture.table(), request, origins);
    ASSERT_TRUE(answer) << request;
    EXPECT_EQ(answer.value().content_security_policy, policy) << request;
  }
  // The table-wide hashes come first and the page's inline hashes follow, separated by one space.
  EXPECT_NE(help_policy.find("'sha256-main=' 'sha256-inline='"), std::string::npos);
}

// A request that names the twin gets the compressed bytes unchanged rather than decoded;
// decompressing them gives back the script's source. The twin is not HTML, so it carries no
// policy.
TEST(Serve, SendsPrecompressedTwinsAsStored) {
  const fixtures::fixture_table fixture = site();
  const embedded_file* twin = fixture.table().find("/assets/main.js.br");
  ASSERT_NE(twin, nullptr);

  const auto answer = serve(fixture.table(), "/assets/main.js.br", origins);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer.value().body,
            std::string(reinterpret_cast<const char*>(twin->bytes.data()), twin->bytes.size()));
  EXPECT_EQ(answer.value().content_security_policy, std::nullopt);
  const std::span<const std::uint8_t> stored(
      reinterpret_cast<const std::uint8_t*>(answer.value().body.data()),
      answer.value().body.size());
  EXPECT_EQ(brotli_decompress(stored).value(), "console.log('main');");
}

// Paths whose last segment names a file that is absent do not fall back to the entry page, even
// with a trailing slash.
TEST(Serve, FailsAsNotFoundForAMissingFile) {
  const fixtures::fixture_table fixture = site();
  for (const std::string_view request :
       {"/assets/missing.js", "/assets/missing.js/", "/favicon.ico", "/icons/gone.svg",
        "/blog/old-post.html"}) {
    const auto answer = serve(fixture.table(), request, origins);
    ASSERT_FALSE(answer) << request;
    EXPECT_EQ(answer.error_message(), "not found") << request;
  }
}

// Without "/index.html", every request that would need the entry page fails as not found, yet an
// existing page is still served.
TEST(Serve, FailsAsNotFoundWithoutTheEntryPage) {
  const fixtures::fixture_table fixture({{"/about.html", "about page"}}, {});
  for (const std::string_view request : {"/", "", "/sanctuary", "/index.html"}) {
    const auto answer = serve(fixture.table(), request, origins);
    ASSERT_FALSE(answer) << request;
    EXPECT_EQ(answer.error_message(), "not found") << request;
  }
  EXPECT_TRUE(serve(fixture.table(), "/about", origins));
}

TEST(Serve, ReportsADamagedEntryInsteadOfServingIt) {
  const std::uint8_t garbage[] = {'n', 'o', 't', ' ', 'b', 'r', 'o', 't', 'l', 'i'};
  // A table built by hand whose only entry holds bytes that are not brotli data; serve() must
  // decode an entry's bytes to answer, so the failure surfaces as a "brotli: " error instead of a
  // body.
  const embedded_file files[] = {{"/index.html", garbage, false, {}}};
  const embedded_table table{files, {}};
  const auto answer = serve(table, "/", origins);
  ASSERT_FALSE(answer);
  EXPECT_TRUE(answer.error_message().starts_with("brotli: "));
}

TEST(EmbeddedTable, FindsExactPathsOnly) {
  const fixtures::fixture_table fixture = site();
  for (const std::string_view path :
       {"/about.html", "/assets/main.js", "/assets/main.js.br", "/index.html", "/my file.txt"}) {
    const embedded_file* file = fixture.table().find(path);
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(file->path, path);
  }
  // No fallback happens here: a missing extension, a different case or a folder name all miss.
  for (const std::string_view path : {"", "/", "/about", "/ABOUT.html", "/zzz", "/assets"}) {
    EXPECT_EQ(fixture.table().find(path), nullptr) << path;
  }
}

}  // namespace
}  // namespace fernholt::serving
