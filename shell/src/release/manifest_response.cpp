#include "release/manifest_response.h"

#include <string>

namespace fernholt::release {

result<nothing> check_manifest_head(unsigned status, std::optional<std::int64_t> declared_length) {
  if (status < 200 || status > 299) {
    return error{"releases.json: HTTP " + std::to_string(status)};
  }
  if (declared_length && *declared_length > largest_manifest_bytes) {
    return error{"releases.json: " + std::to_string(*declared_length) +
                 " bytes is implausible for a manifest"};
  }
  return nothing{};
}

result<nothing> check_manifest_body(std::uint64_t received,
                                    std::optional<std::int64_t> declared_length) {
  // The text libsoup gives the same fault on a connection kept alive; on one that closes it ends
  // the body quietly instead.
  if (declared_length && *declared_length >= 0 &&
      received < static_cast<std::uint64_t>(*declared_length)) {
    return error{"Connection terminated unexpectedly"};
  }
  return nothing{};
}

}  // namespace fernholt::release
