#pragma once

#include "functions/function.h"
#include "http/router.h"
#include "security/tokens.h"

namespace fernholt::functions {

// /functions/v1/<name>: the account functions, called with POST and a JSON body.
void add_routes(http::router& routes, const function_context& context,
                const security::token_keys& keys);

}  // namespace fernholt::functions
