#pragma once

#include "http/message.h"
#include "rest/catalogue_cache.h"
#include "rest/services.h"

namespace fernholt::rest {

// POST (JSON object of named arguments) and GET/HEAD (arguments in the query string) on
// /rest/v1/rpc/<function>.
http::response handle_call(http::request& incoming, const services& shared, catalogue_cache& cache);

}  // namespace fernholt::rest
