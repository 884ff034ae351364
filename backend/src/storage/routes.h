#pragma once

#include "app/services.h"
#include "http/router.h"

namespace fernholt::storage {

// /storage/v1: buckets, objects (upload, download, list, remove, info), signed and public
// addresses, over the store in `shared`.
void add_routes(http::router& routes, app::services& shared);

}  // namespace fernholt::storage
