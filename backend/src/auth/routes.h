#pragma once

#include "config/settings.h"
#include "db/caller_batch.h"
#include "db/pool.h"
#include "http/router.h"
#include "security/tokens.h"

namespace fernholt::auth {

// /auth/v1/... and the local pages that stand in for e-mail and identity providers.
void add_routes(http::router& routes, const config::settings& settings, db::pool& database,
                db::caller_batches& batches, const security::token_keys& keys);

}  // namespace fernholt::auth
