#pragma once

#include "app/services.h"
#include "http/router.h"

namespace fernholt::auth {

// /auth/v1/... and the local pages that stand in for e-mail and identity providers.
void add_routes(http::router& routes, app::services& shared);

}  // namespace fernholt::auth
