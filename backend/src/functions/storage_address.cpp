/*
 * Maps stored photo addresses to storage objects and back. object_of_address accepts only an
 * unsigned address inside a photo bucket whose decoded path has no parent segment, and
 * public_address builds the form that rows keep.
 */
#include "functions/storage_address.h"

#include <algorithm>

#include "common/url_text.h"

namespace fernholt::functions {
namespace {

bool has_parent_segment(std::string_view path) {
  std::size_t start = 0;
  // The <= also checks the last segment after the final slash, and an empty path. Example: "a/.."
  // splits into "a" and "..", so it returns true.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::optional<storage::object_ref> object_of_address(std::string_view address) {
  if (address.find("/object/sign/") != std::string_view::npos) return std::nullopt;
  for (const std::string_view bucket : photo_buckets) {
    const std::string marker = "/" + std::string(bucket) + "/";
    const auto at = address.find(marker);
    if (at == std::string_view::npos) continue;
    std::string_view rest = address.substr(at + marker.size());
    // Example: ".../plant-images/u1/p.jpg?token=x" leaves rest as "u1/p.jpg"; when there is no "?"
    // or "#", npos keeps the whole remainder.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.empty()) return std::nullopt;
    auto path = url::percent_decode(rest, url::strict);
    if (!path || has_parent_segment(*path)) return std::nullopt;
    return storage::object_ref{std::string(bucket), std::move(*path)};
  }
  return std::nullopt;
}

std::string public_address(std::string_view origin, const storage::object_ref& object) {
  return std::string(origin) + "/storage/v1/object/public/" + object.bucket + "/" +
         url::percent_encode(object.path, "/");
}

}  // namespace fernholt::functions
