#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fernholt::auth {

// The backend's own floor for new passwords. The page asks for much more; this is what the
// server refuses whatever the client, in the hosted service's terms.
inline constexpr std::size_t password_min_length = 6;

struct password_weakness {
  std::vector<std::string> reasons;  // "length", "pwned"
  std::string message;
};

// Why a new password is refused, or no reasons when it is acceptable. Length counts characters
// (UTF-8 code points), not bytes.
password_weakness weak_password_reasons(std::string_view password);

}  // namespace fernholt::auth
