#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace fernholt::security {

// bcrypt ("$2b$") at this cost takes about 55 ms per hash on one core of a two-core machine: a
// sign-in stays quick while an offline guess stays expensive. Each step up doubles the time.
inline constexpr unsigned long password_hash_cost = 10;

// bcrypt reads at most 72 bytes and stops at a zero byte; longer or such passwords are refused
// before hashing so that no part of a password is silently ignored.
inline constexpr std::size_t password_max_bytes = 72;

// A new salted hash of the password. Fails only when the system's hashing is unavailable.
result<std::string> hash_password(std::string_view password);

// Whether the password matches a stored hash: false for an empty or unknown hash, and for a
// password that is too long or holds a zero byte.
bool password_matches(std::string_view password, std::string_view stored_hash);

}  // namespace fernholt::security
