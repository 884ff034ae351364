/*
 * Serves files from the page's build for every GET path that is not a service prefix. page_file
 * rejects paths with "." or ".." segments or a NUL byte. It resolves the root, normalizes the key
 * to start with a slash and end without one, and tries page_candidates in order. It accepts only a
 * regular file whose resolved path lies under the resolved root. The route reads that file whole
 * and sets the content type, a cache policy and nosniff.
 */
#include "app/page.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "common/content_type.h"
#include "common/page_path.h"

namespace fernholt::app {

namespace fs = std::filesystem;

namespace {

constexpr std::array service_prefixes{"/auth/v1",      "/rest/v1",     "/storage/v1",
                                      "/functions/v1", "/realtime/v1", "/graphql/v1"};

bool safe_segments(std::string_view path) {
  std::size_t start = 0;
  // The test uses <= so that the last segment after the final slash is checked too; for "/a/.."
  // the segments are "", "a" and "..", and the last one fails.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == ".." || segment.find('\0') != std::string_view::npos) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

bool is_regular_file_inside(const fs::path& candidate, const fs::path& root) {
  std::error_code failed;
  if (!fs::is_regular_file(candidate, failed)) {
    return false;
  }
  const fs::path real = fs::canonical(candidate, failed);
  if (failed) {
    return false;
  }
  // canonical resolves symlinks, so a link pointing outside the build fails this test. mismatch
  // compares whole path components, so the root "/srv/page" does not contain "/srv/pages/x".
  const auto [root_end, real_end] =
      std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  return root_end == root.end();
}

// Hashed build output never changes under its name; everything else is checked every time.
std::string_view cache_policy(std::string_view request_path) {
  return request_path.starts_with("/assets/") ? "public, max-age=31536000, immutable" : "no-cache";
}

}  // namespace

bool is_service_path(std::string_view path) {
  for (const std::string_view prefix : service_prefixes) {
    if (path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/')) {
      return true;
    }
  }
  return false;
}

std::optional<fs::path> page_file(const fs::path& root, std::string_view request_path) {
  if (!safe_segments(request_path)) {
    return std::nullopt;
  }
  std::error_code failed;
  const fs::path real_root = fs::canonical(root, failed);
  if (failed) {
    return std::nullopt;
  }
  std::string key(request_path);
  // Trailing slashes are stripped, so "/docs/" becomes "/docs" and "/" becomes the empty key,
  // which gets no slash added.
  while (key.ends_with('/')) {
    key.pop_back();
  }
  if (!key.empty() && !key.starts_with('/')) {
    key.insert(key.begin(), '/');
  }
  for (const std::string& candidate : page_candidates(key)) {
    // The first character is dropped so that a candidate starting with '/' joins under real_root
    // instead of replacing it as an absolute path.
    const fs::path file = real_root / std::string_view(candidate).substr(1);
    if (is_regular_file_inside(file, real_root)) {
      return file;
    }
  }
  return std::nullopt;
}

void add_page_routes(http::router& routes, const std::string& page_dir) {
  routes.add("GET", "/*", [root = fs::path(page_dir)](http::request& incoming) {
    if (is_service_path(incoming.path)) {
      return http::response::json(404, {{"message", "not found"}});
    }
    const std::optional<fs::path> file = page_file(root, incoming.path);
    // Opening an empty path when no file was found just gives a failed stream, so one test covers
    // both cases.
    std::ifstream in(file.value_or(fs::path()), std::ios::binary);
    if (!file || !in) {
      return http::response::text(404, "not found\n", "text/plain; charset=utf-8");
    }
    std::ostringstream body;
    body << in.rdbuf();
    http::response answer;
    answer.body = body.str();
    // content_type is given both the file name and the body.
    answer.headers.emplace("Content-Type",
                           std::string(content_type(file->filename().string(), answer.body)));
    answer.headers.emplace("Cache-Control", std::string(cache_policy(incoming.path)));
    answer.headers.emplace("X-Content-Type-Options", "nosniff");
    return answer;
  });
}

}  // namespace fernholt::app
