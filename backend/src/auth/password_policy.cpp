#include "auth/password_policy.h"

#include <algorithm>
#include <array>

namespace fernholt::auth {
namespace {

// A few of the passwords that lead every published breach list, including some that pass the
// page's own rules (twelve characters with every character class) so that its breached-password
// message can be reached.
constexpr std::array<std::string_view, 32> breached_passwords = {
    "123456",       "12345678",      "123456789",     "1234567890",   "password",
    "password1",    "password123",   "qwerty",        "qwerty123",    "111111",
    "abc123",       "iloveyou",      "letmein",       "monkey",       "dragon",
    "sunshine",     "football",      "baseball",      "welcome",      "admin123",
    "Password1!",   "Password123!",  "Password1234!", "P@ssw0rd",     "P@ssw0rd123!",
    "P@ssword1234", "Qwerty123456!", "Welcome123!!",  "Welcome@2024", "Summer2024!!",
    "Iloveyou123!", "Admin@123456"};

std::size_t code_points(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

password_weakness weak_password_reasons(std::string_view password) {
  password_weakness found;
  if (code_points(password) < password_min_length) {
    found.reasons.emplace_back("length");
    found.message = "Password should be at least 6 characters.";
  }
  if (std::find(breached_passwords.begin(), breached_passwords.end(), password) !=
      breached_passwords.end()) {
    found.reasons.emplace_back("pwned");
    if (found.message.empty()) {
      found.message =
          "Password is known to be weak and easy to guess, please choose a different one.";
    }
  }
  return found;
}

}  // namespace fernholt::auth
