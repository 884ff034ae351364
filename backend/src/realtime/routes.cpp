/*
 * Installs the row-change triggers through a pooled connection, creates the hub and registers the
 * WebSocket upgrade route, whose admit and take callbacks forward to that hub. The caller owns the
 * returned hub.
 */
#include "realtime/routes.h"

namespace fernholt::realtime {
namespace {

// The client sends a heartbeat every 25 s; a socket silent for longer than two of them is gone.
constexpr std::chrono::seconds idle_timeout{60};

}  // namespace

result<std::unique_ptr<hub>> add_routes(http::upgrade_routes& upgrades, db::pool& database,
                                        const security::token_keys& keys,
                                        const std::string& conninfo) {
  auto conn = database.acquire();
  if (!conn) return error{"cannot reach the database: " + conn.failure().message};
  if (auto installed = conn.value()->exec("SELECT realtime.install_triggers()"); !installed) {
    return error{"cannot install the row-change triggers: " + installed.failure().message};
  }
  auto made = std::make_unique<hub>(database, keys, conninfo, idle_timeout);
  // The route lambdas keep only this raw pointer, so the hub returned to the caller must stay
  // alive for as long as the route can be called.
  hub* owner = made.get();
  upgrades.emplace(
      "/realtime/v1/websocket",
      http::upgrade_route{
          [owner](const http::request& incoming) { return owner->admit(incoming); },
          [owner](std::unique_ptr<http::upgrade> offered) { owner->take(std::move(offered)); }});
  return made;
}

}  // namespace fernholt::realtime
