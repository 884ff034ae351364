#pragma once

#include "http/message.h"
#include "security/identity.h"

namespace fernholt::security {

// Who a request that must carry `Authorization: Bearer <token>` comes from (functions, the
// account endpoints): `missing` without the header, `not_bearer` for another scheme (any case
// of "Bearer" counts) or an empty credential.
identity_result identify_bearer(const http::request& incoming, const token_keys& keys);

// Who a data request (tables, procedures, storage) acts as: the bearer token, or without an
// Authorization header the `apikey` header; with neither, or an empty key, anon without claims.
identity_result identify_data_request(const http::request& incoming, const token_keys& keys);

}  // namespace fernholt::security
