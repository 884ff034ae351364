#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "common/result.h"

namespace fernholt::release {

// The total time the release check may take in the shipped shell, from connecting to the last
// byte of the body.
inline constexpr std::chrono::milliseconds release_manifest_limit{10000};

// One GET of the release manifest with `accept: application/json`, run to completion on the
// calling thread. Answers the body as text (invalid UTF-8 replaced by U+FFFD) or an error text:
// the HTTP client's own for transport failures and the time-out, fixed ones for an unsuccessful
// status and for a declared length too large for a manifest. The whole exchange ends by `limit`,
// however slowly the server answers.
result<std::string> fetch_release_manifest(std::string_view url, std::chrono::milliseconds limit);

}  // namespace fernholt::release
