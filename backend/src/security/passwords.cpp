/*
 * Wraps the system crypt library for bcrypt. Hashing draws a fresh salt at the configured cost.
 * Checking rehashes the candidate with the stored hash as the setting, so the same salt and cost
 * reproduce the stored string exactly when the password is right.
 */
#include "security/passwords.h"

#include <crypt.h>

#include <array>
#include <memory>

#include "security/crypto.h"

namespace fernholt::security {
namespace {

// crypt_data is tens of kilobytes: kept off the worker's stack.
std::unique_ptr<crypt_data> fresh_crypt_data() { return std::make_unique<crypt_data>(); }

}  // namespace

result<std::string> hash_password(std::string_view password) {
  std::array<char, CRYPT_GENSALT_OUTPUT_SIZE> setting{};
  if (crypt_gensalt_rn("$2b$", password_hash_cost, nullptr, 0, setting.data(),
                       static_cast<int>(setting.size())) == nullptr) {
    return error{"could not make a password salt"};
  }
  // crypt needs a zero-terminated copy of the view.
  const std::string phrase(password);
  auto data = fresh_crypt_data();
  const char* hashed = crypt_rn(phrase.c_str(), setting.data(), data.get(), sizeof(crypt_data));
  // A result starting with '*' is crypt's failure marker and is treated like null.
  if (hashed == nullptr || hashed[0] == '*') return error{"could not hash the password"};
  return std::string(hashed);
}

bool password_matches(std::string_view password, std::string_view stored_hash) {
  // Such a password was never accepted, and bcrypt would compare only a prefix of it.
  if (stored_hash.empty() || password.size() > password_max_bytes ||
      password.find('\0') != std::string_view::npos) {
    return false;
  }
  const std::string phrase(password);
  const std::string setting(stored_hash);
  auto data = fresh_crypt_data();
  const char* hashed = crypt_rn(phrase.c_str(), setting.c_str(), data.get(), sizeof(crypt_data));
  if (hashed == nullptr || hashed[0] == '*') return false;
  // Equal length and content is the match test; an unrecognised stored hash has already failed
  // above.
  return equal_constant_time(hashed, stored_hash);
}

}  // namespace fernholt::security
