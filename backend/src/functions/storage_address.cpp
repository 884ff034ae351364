#include "functions/storage_address.h"

#include <algorithm>
#include <cctype>

#include "common/hex_digit.h"

namespace fernholt::functions {
namespace {

std::optional<std::string> percent_decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

bool has_parent_segment(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

bool unreserved(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_' ||
         c == '~';
}

}  // namespace

std::optional<storage::object_ref> object_of_address(std::string_view address) {
  if (address.find("/object/sign/") != std::string_view::npos) return std::nullopt;
  for (const std::string_view bucket : photo_buckets) {
    const std::string marker = "/" + std::string(bucket) + "/";
    const auto at = address.find(marker);
    if (at == std::string_view::npos) continue;
    std::string_view rest = address.substr(at + marker.size());
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.empty()) return std::nullopt;
    auto path = percent_decoded(rest);
    if (!path || has_parent_segment(*path)) return std::nullopt;
    return storage::object_ref{std::string(bucket), std::move(*path)};
  }
  return std::nullopt;
}

std::string public_address(std::string_view origin, const storage::object_ref& object) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string address = std::string(origin) + "/storage/v1/object/public/" + object.bucket + "/";
  for (const char c : object.path) {
    if (unreserved(c) || c == '/') {
      address.push_back(c);
    } else {
      const auto byte = static_cast<unsigned char>(c);
      address += {'%', digits[byte >> 4], digits[byte & 0x0f]};
    }
  }
  return address;
}

}  // namespace fernholt::functions
