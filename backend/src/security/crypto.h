#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fernholt::security {

// Unpredictable bytes from the system's generator, as base64url text (for tokens and codes).
std::string random_token(std::size_t bytes = 32);

// Raw SHA-256 and HMAC-SHA-256 digests (32 bytes each).
std::string sha256(std::string_view data);
std::string hmac_sha256(std::string_view key, std::string_view data);

// How a secret handed to a client is kept in the database: its SHA-256 as hex, so a copy of the
// tables alone never yields a working token.
std::string secret_digest(std::string_view secret);

// Compares without leaking where the first difference is.
bool equal_constant_time(std::string_view a, std::string_view b);

}  // namespace fernholt::security
