#pragma once

#include "db/pool.h"
#include "http/router.h"
#include "security/tokens.h"
#include "storage/store.h"

namespace fernholt::storage {

// /storage/v1: buckets, objects (upload, download, list, remove, info), signed and public
// addresses, over the store `files`.
void add_routes(http::router& routes, db::pool& database, const security::token_keys& keys,
                store& files);

}  // namespace fernholt::storage
