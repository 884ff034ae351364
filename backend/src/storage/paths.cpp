/*
 * Checks bucket ids and object paths before they reach queries or file names, and turns a folder
 * into the prefix and upper bound of a name range. Path checks run in order (empty, length,
 * leading "/", UTF-8 and control characters, then segments), and the first one that fails gives
 * the InvalidKey message.
 */
#include "storage/paths.h"

#include "common/utf8.h"

namespace fernholt::storage {
namespace {

constexpr std::size_t max_path_bytes = 1024;
constexpr std::size_t max_bucket_bytes = 63;

storage_error invalid_key(std::string_view why) {
  return storage_error{400, "InvalidKey", "Invalid object path: " + std::string(why)};
}

}  // namespace

storage_result<nothing> check_bucket_id(std::string_view bucket) {
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  };
  // The first character may be neither "-" nor "_", although both are allowed further on, so "_a"
  // is refused and "a_" passes.
  bool fine = !bucket.empty() && bucket.size() <= max_bucket_bytes && bucket.front() != '-' &&
              bucket.front() != '_';
  for (const char c : bucket) fine = fine && allowed(c);
  if (!fine) return storage_error{400, "InvalidBucketName", "Invalid bucket name"};
  return nothing{};
}

storage_result<nothing> check_object_path(std::string_view path) {
  if (path.empty()) return invalid_key("it is empty");
  if (path.size() > max_path_bytes) return invalid_key("it is longer than 1024 bytes");
  if (path.front() == '/') return invalid_key("it must not start with \"/\"");
  if (!is_valid_utf8(path, {.refuse_controls = true})) {
    return invalid_key("it must be UTF-8 text without control characters");
  }
  std::size_t start = 0;
  // The loop runs while start <= size, so a trailing "/" leaves a last, empty segment. For "a/",
  // start becomes 2 and the segment there is "", which is refused.
  while (start <= path.size()) {
    const std::size_t end = path.find('/', start);
    const std::string_view segment =
        path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (segment.empty()) return invalid_key("it has an empty segment");
    if (segment == "." || segment == "..") return invalid_key("it has a \".\" or \"..\" segment");
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return nothing{};
}

storage_result<std::string> folder_prefix(std::string_view folder) {
  if (folder.empty()) return std::string();
  // Only one final "/" is stripped. "a/b/" is checked as "a/b" and gives "a/b/", while "a//" is
  // checked as "a/", whose empty last segment refuses it.
  const std::string_view bare =
      folder.ends_with('/') ? folder.substr(0, folder.size() - 1) : folder;
  if (const auto checked = check_object_path(bare); !checked) return checked.failure();
  return std::string(bare) + "/";
}

std::string prefix_upper_bound(std::string_view prefix) {
  std::string bound(prefix);
  // This needs a non-empty prefix, because back() is used. For "a/", the "/" becomes "0", so the
  // range ["a/", "a0") holds "a/x" and "a/x/y" but not "ab".
  bound.back() = static_cast<char>(bound.back() + 1);
  return bound;
}

}  // namespace fernholt::storage
