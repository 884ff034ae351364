/*
 * Checks the exact candidate lists page_candidates returns, in order, for the root, routes, nested
 * paths and paths whose last segment holds a dot.
 */
#include "common/page_path.h"

#include <gtest/gtest.h>

namespace fernholt {
namespace {

TEST(page_candidates, try_the_file_then_the_entry_page_for_routes_only) {
  using list = std::vector<std::string>;
  const struct {
    std::string_view path;
    list candidates;
  } cases[] = {
      {"", {"/index.html"}},
      {"/about", {"/about", "/about.html", "/about/index.html", "/index.html"}},
      {"/specimen/42",
       {"/specimen/42", "/specimen/42.html", "/specimen/42/index.html", "/index.html"}},
      {"/v1.2/plants",
       {"/v1.2/plants", "/v1.2/plants.html", "/v1.2/plants/index.html", "/index.html"}},
      // A file: when it is missing, it stays missing.
      {"/assets/x.js", {"/assets/x.js", "/assets/x.js.html", "/assets/x.js/index.html"}},
      {"/favicon.ico", {"/favicon.ico", "/favicon.ico.html", "/favicon.ico/index.html"}},
      {"/index.html", {"/index.html", "/index.html.html", "/index.html/index.html"}},
      {"/trailing.", {"/trailing.", "/trailing..html", "/trailing./index.html"}},
  };
  // The empty root path gives only the entry page, because the three path-based candidates are
  // added only for a non-empty path. "/trailing." has a dot in its last segment, so it gets no
  // fallback.
  for (const auto& [path, candidates] : cases) {
    EXPECT_EQ(page_candidates(path), candidates) << path;
  }
}

}  // namespace
}  // namespace fernholt
