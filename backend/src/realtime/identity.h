#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "security/identity.h"

namespace fernholt::realtime {

// Who a subscription reads rows as, and until when its token holds.
using identity = security::identity;

// The text a realtime client is shown for a refused token: "Token has expired" or
// "Invalid token".
std::string refusal_text(security::identity_failure failure);

// The identity a token stands for (security::identify); errors are the texts above.
result<identity> identity_of(std::string_view token, const security::token_keys& keys);

}  // namespace fernholt::realtime
