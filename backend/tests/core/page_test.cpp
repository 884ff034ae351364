/*
 * Checks how files of the built site are found for a request path and served through the router.
 * page_file maps a request path to a file under the site folder. It accepts the exact file, the
 * name with ".html" added, or a folder's index.html. Unknown extensionless routes fall back to the
 * entry page. Missing files with an extension and any path that leaves the folder answer nothing.
 * is_service_path marks the service prefixes that must never be answered with a page.
 */
#include "app/page.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace fernholt::app {
namespace {

using testing_support::temp_folder;

// Builds a site folder and a separate outside folder, with a symlink inside the site pointing at a
// file outside, so that escapes through links can be tested.
struct page_fixture : testing::Test {
  page_fixture() {
    site.write("index.html", "entry");
    site.write("about.html", "about");
    site.write("legal/index.html", "legal");
    site.write("assets/app-1a2b.js", "js");
    site.write("auth/desktop-callback.html", "callback");
    outside.write("secret.txt", "outside");
    std::filesystem::create_symlink(outside.path() / "secret.txt", site.path() / "linked.txt");
  }
  temp_folder site;
  temp_folder outside;

  // Makes the found file relative to the canonical site folder, so that cases can compare short
  // names such as "legal/index.html", or returns "(none)" when nothing answers.
  std::string answered(std::string_view request_path) const {
    const std::optional<std::filesystem::path> file = page_file(site.path(), request_path);
    return file ? std::filesystem::relative(*file, std::filesystem::canonical(site.path())).string()
                : "(none)";
  }
};

TEST_F(page_fixture, resolves_like_the_shell) {
  struct page_case {
    std::string request;
    std::string file;
  };
  // An empty path and a trailing slash act like the bare name. A folder resolves to its
  // index.html. A name without an extension tries the ".html" file before falling back to the
  // entry page. That covers routes like "/auth/confirm" and "/specimen/<id>" that match no file.
  for (const page_case& each :
       std::vector<page_case>{{"/", "index.html"},
                              {"", "index.html"},
                              {"/index.html", "index.html"},
                              {"/about", "about.html"},
                              {"/about/", "about.html"},
                              {"/legal", "legal/index.html"},
                              {"/assets/app-1a2b.js", "assets/app-1a2b.js"},
                              {"/auth/desktop-callback", "auth/desktop-callback.html"},
                              {"/sanctuary", "index.html"},
                              {"/auth/confirm", "index.html"},
                              {"/specimen/2f0c5e7a-0000-4000-8000-000000000001", "index.html"}}) {
    EXPECT_EQ(answered(each.request), each.file) << each.request;
  }
}

TEST_F(page_fixture, leaves_missing_files_and_escapes_unanswered) {
  // Missing files with an extension get nothing rather than the entry page. Paths with ".." or "."
  // segments are refused even when they would land inside the site. So is a link whose target lies
  // outside.
  for (const char* request : {"/assets/missing.js", "/favicon.ico", "/../outside/secret.txt",
                              "/legal/../../etc/passwd", "/./index.html", "/linked.txt"}) {
    EXPECT_EQ(answered(request), "(none)") << request;
  }
}

// Through the router, an entry-page fallback answers 200 with a type taken from the file
// extension, and a missing file answers a plain-text 404.
TEST_F(page_fixture, answers_routes_with_the_entry_page_and_missing_files_with_404) {
  http::router routes;
  add_page_routes(routes, site.path().string());
  const struct {
    std::string_view path;
    unsigned status;
    std::string_view type;
    std::string_view body;
  } cases[] = {
      {"/sanctuary", 200, "text/html", "entry"},
      {"/assets/app-1a2b.js", 200, "text/javascript", "js"},
      {"/assets/missing.js", 404, "text/plain; charset=utf-8", "not found\n"},
      {"/favicon.ico", 404, "text/plain; charset=utf-8", "not found\n"},
  };
  // Each case sends a bare GET with no headers and checks status, Content-Type and body.
  for (const auto& [path, status, type, body] : cases) {
    http::request incoming;
    incoming.method = "GET";
    incoming.path = std::string(path);
    const http::response answer = routes.dispatch(incoming);
    EXPECT_EQ(answer.status, status) << path;
    const auto content_type = answer.headers.find("Content-Type");
    ASSERT_NE(content_type, answer.headers.end()) << path;
    EXPECT_EQ(content_type->second, type) << path;
    EXPECT_EQ(answer.body, body) << path;
  }
}

// With no site folder at all, even the root path answers nothing.
TEST(page_file, answers_nothing_without_a_build) {
  EXPECT_FALSE(page_file("/nonexistent/page", "/"));
}

// Only whole prefix segments count. "/auth/v1" and paths under it are service paths. "/auth/v10",
// "/rest" without its version, and page routes under "/auth/" are not.
TEST(service_paths, never_reach_the_page) {
  for (const char* path : {"/auth/v1", "/auth/v1/token", "/rest/v1/", "/storage/v1/object/x",
                           "/functions/v1/calibrate-specimen", "/realtime/v1/websocket"}) {
    EXPECT_TRUE(is_service_path(path)) << path;
  }
  for (const char* path :
       {"/auth/confirm", "/auth/desktop-callback", "/rest", "/auth/v10", "/health", "/"}) {
    EXPECT_FALSE(is_service_path(path)) << path;
  }
}

}  // namespace
}  // namespace fernholt::app
