#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fernholt::auth {

// An address as accounts are keyed: blanks around it removed and ASCII letters in lower case.
// Nothing when it is not of the form local@domain.tld (no blanks, no control characters, at
// most 254 bytes).
std::optional<std::string> normalise_email(std::string_view entered);

}  // namespace fernholt::auth
