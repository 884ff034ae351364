#pragma once

#include <memory>
#include <string>

#include "common/result.h"
#include "config/settings.h"
#include "db/caller_batch.h"
#include "db/pool.h"
#include "http/router.h"
#include "http/upgrade.h"
#include "jobs/weather.h"
#include "realtime/hub.h"
#include "security/tokens.h"
#include "storage/store.h"

namespace fernholt::app {

// What the endpoint groups are made from; each group is handed only the parts it uses.
struct endpoint_parts {
  const config::settings& settings;
  db::pool& database;
  db::caller_batches& batches;  // single statements of requests at hand, sent together
  const security::token_keys& keys;
  storage::store& files;         // buckets and objects, under the caller's rights
  const std::string& conninfo;   // for realtime's own listening connection
  jobs::weather_cache& weather;  // forecasts for the plant model
};

// Adds health, the endpoint groups (auth, REST, functions, storage, realtime) and the page.
// Answers the realtime hub, which owns the sockets: stop it before the HTTP server stops.
result<std::unique_ptr<realtime::hub>> add_endpoints(http::router& routes,
                                                     http::upgrade_routes& upgrades,
                                                     const endpoint_parts& parts);

}  // namespace fernholt::app
