#include "storage/paths.h"

namespace fernholt::storage {
namespace {

constexpr std::size_t max_path_bytes = 1024;
constexpr std::size_t max_bucket_bytes = 63;

storage_error invalid_key(std::string_view why) {
  return storage_error{400, "InvalidKey", "Invalid object path: " + std::string(why)};
}

// Well-formed UTF-8 without control characters (C0, DEL and C1).
bool printable_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x20 || lead == 0x7f) return false;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra = 0;
    unsigned code = 0;
    if ((lead & 0xe0) == 0xc0) {
      extra = 1;
      code = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
      extra = 2;
      code = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    static constexpr unsigned least[] = {0, 0x80, 0x800, 0x10000};
    if (code < least[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
      return false;
    }
    if (code >= 0x80 && code <= 0x9f) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

storage_result<nothing> check_bucket_id(std::string_view bucket) {
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  };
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
  if (!printable_utf8(path)) {
    return invalid_key("it must be UTF-8 text without control characters");
  }
  std::size_t start = 0;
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
  const std::string_view bare =
      folder.ends_with('/') ? folder.substr(0, folder.size() - 1) : folder;
  if (const auto checked = check_object_path(bare); !checked) return checked.failure();
  return std::string(bare) + "/";
}

std::string prefix_upper_bound(std::string_view prefix) {
  std::string bound(prefix);
  bound.back() = static_cast<char>(bound.back() + 1);
  return bound;
}

}  // namespace fernholt::storage
