#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "auth/query.h"

namespace fernholt::auth {

// The body's "email", normalised, or 400 "email_address_invalid".
auth_result<std::string> read_email(const nlohmann::json& body);

// A password someone wants to set: 422 "validation_failed" when bcrypt could not keep all of it,
// 422 "weak_password" with its reasons when the policy refuses it.
auth_result<nothing> check_new_password(std::string_view password);

// The body's "data" as user metadata: an object (absent or null reads as {}), small enough to
// travel in access tokens; else 400 "validation_failed".
auth_result<nlohmann::json> read_metadata(const nlohmann::json& body);

}  // namespace fernholt::auth
