#pragma once

#include "app/services.h"
#include "http/message.h"
#include "rest/catalogue_cache.h"

namespace fernholt::rest {

// GET, HEAD, POST, PATCH and DELETE on /rest/v1/<table or view>.
http::response handle_table(http::request& incoming, const app::services& shared,
                            catalogue_cache& cache);

}  // namespace fernholt::rest
