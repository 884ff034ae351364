#pragma once

#include "app/services.h"
#include "http/router.h"

namespace fernholt::rest {

// /rest/v1/<table or view> and /rest/v1/rpc/<function> over the exposed schema "public".
void add_routes(http::router& routes, app::services& shared);

}  // namespace fernholt::rest
