#include "app/endpoints.h"

#include <filesystem>

#include "app/health.h"
#include "app/page.h"
#include "auth/routes.h"
#include "functions/routes.h"
#include "http/log.h"
#include "realtime/routes.h"
#include "rest/routes.h"
#include "storage/routes.h"

namespace fernholt::app {

result<std::unique_ptr<realtime::hub>> add_endpoints(http::router& routes,
                                                     http::upgrade_routes& upgrades,
                                                     const endpoint_parts& parts) {
  add_health_route(routes, parts.database);
  auth::add_routes(routes, parts.settings, parts.database, parts.batches, parts.keys);
  rest::add_routes(routes, parts.database, parts.batches, parts.keys,
                   parts.settings.tx_end_override);
  functions::add_routes(routes,
                        functions::function_context{parts.settings, parts.database,
                                                    parts.keys.secret, parts.files, parts.weather},
                        parts.keys);
  result<std::unique_ptr<realtime::hub>> live =
      realtime::add_routes(upgrades, parts.database, parts.keys, parts.conninfo);
  if (!live) {
    return live;
  }
  storage::add_routes(routes, parts.database, parts.keys, parts.files);
  // A missing page build is only logged. The page routes are still added, so site addresses answer
  // 404 rather than failing the start.
  if (!std::filesystem::is_directory(parts.settings.page_dir)) {
    http::log_line("fernholt-backend: no page build in " + parts.settings.page_dir +
                   "; the site's addresses answer 404");
  }
  add_page_routes(routes, parts.settings.page_dir);
  return live;
}

}  // namespace fernholt::app
