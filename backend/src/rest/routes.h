#pragma once

#include "db/caller_batch.h"
#include "db/pool.h"
#include "http/router.h"
#include "security/tokens.h"

namespace fernholt::rest {

// /rest/v1/<table or view> and /rest/v1/rpc/<function> over the exposed schema "public".
// `tx_end_override`: `Prefer: tx=rollback` is honoured.
void add_routes(http::router& routes, db::pool& database, db::caller_batches& batches,
                const security::token_keys& keys, bool tx_end_override);

}  // namespace fernholt::rest
