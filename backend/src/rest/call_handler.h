#pragma once

#include "app/services.h"
#include "http/message.h"
#include "rest/catalogue_cache.h"

namespace fernholt::rest {

// POST (JSON object of named arguments) and GET/HEAD (arguments in the query string) on
// /rest/v1/rpc/<function>.
http::response handle_call(http::request& incoming, const app::services& shared,
                           catalogue_cache& cache);

}  // namespace fernholt::rest
