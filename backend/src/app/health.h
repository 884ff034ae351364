#pragma once

#include "db/pool.h"
#include "http/router.h"

namespace fernholt::app {

// GET /health: 200 {"status":"ok"} when the database answers, else 503.
void add_health_route(http::router& routes, db::pool& database);

}  // namespace fernholt::app
