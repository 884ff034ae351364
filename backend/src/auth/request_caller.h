#pragma once

#include "auth/tokens.h"
#include "common/result.h"
#include "db/claims.h"
#include "http/api_error.h"
#include "http/message.h"

namespace fernholt::auth {

// Who a data request acts as, from its `Authorization: Bearer` header (and `apikey` when there
// is no bearer): the anonymous key or no key → anon; the service-role key → service_role; a valid
// user token → its role and claims. A bad or expired token is a 401 in PostgREST's error shape.
result<db::caller, api_error> request_caller(const http::request& incoming, const token_keys& keys);

}  // namespace fernholt::auth
