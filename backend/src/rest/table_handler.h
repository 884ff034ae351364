#pragma once

#include "http/message.h"
#include "rest/catalogue_cache.h"
#include "rest/services.h"

namespace fernholt::rest {

// GET, HEAD, POST, PATCH and DELETE on /rest/v1/<table or view>.
http::response handle_table(http::request& incoming, const services& shared,
                            catalogue_cache& cache);

}  // namespace fernholt::rest
