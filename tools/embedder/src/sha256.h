#pragma once

#include <string>
#include <string_view>

namespace fernholt::embedder {

// The SHA-256 digest of the content in the policy's hash-source form: 'sha256-<base64>'.
std::string sha256_hash_source(std::string_view content);

}  // namespace fernholt::embedder
