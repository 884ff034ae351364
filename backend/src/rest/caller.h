#pragma once

#include "common/result.h"
#include "db/claims.h"
#include "http/api_error.h"
#include "http/message.h"
#include "security/identity.h"

namespace fernholt::rest {

// A refused credential in PostgREST's error shape: 401 with PGRST303 for an expired token and
// PGRST301 for anything else.
api_error identity_refusal(security::identity_failure failure);

// Who a table or procedure request acts as (security::identify_data_request), refused as above.
result<db::caller, api_error> request_caller(const http::request& incoming,
                                             const security::token_keys& keys);

}  // namespace fernholt::rest
