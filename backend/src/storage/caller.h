#pragma once

#include "db/claims.h"
#include "http/message.h"
#include "security/identity.h"
#include "storage/store.h"

namespace fernholt::storage {

// A refused credential as the storage client reads it: 401 "InvalidJWT", with the texts the
// table endpoints give for the same credential.
storage_error identity_refusal(security::identity_failure failure);

// Who a storage request acts as (security::identify_data_request), refused as above.
storage_result<db::caller> request_caller(const http::request& incoming,
                                          const security::token_keys& keys);

}  // namespace fernholt::storage
