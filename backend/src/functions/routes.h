#pragma once

#include "app/services.h"
#include "http/router.h"

namespace fernholt::functions {

// /functions/v1/<name>: the account functions, called with POST and a JSON body.
void add_routes(http::router& routes, app::services& shared);

}  // namespace fernholt::functions
