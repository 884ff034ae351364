#pragma once

#include <optional>
#include <string_view>

#include "http/message.h"
#include "security/identity.h"

namespace fernholt::security {

// The credential of an "Authorization: Bearer <credential>" value (the scheme in any case), or
// nothing for another scheme or an empty credential.
std::optional<std::string_view> bearer_credential(std::string_view authorization);

// Who a request that must carry `Authorization: Bearer <token>` comes from (functions, the
// account endpoints): `missing` without the header, `not_bearer` for another scheme.
identity_result identify_bearer(const http::request& incoming, const token_keys& keys);

// Who a data request (tables, procedures, storage) acts as: the bearer token, or without an
// Authorization header the `apikey` header; with neither, or an empty key, anonymous.
identity_result identify_data_request(const http::request& incoming, const token_keys& keys);

}  // namespace fernholt::security
