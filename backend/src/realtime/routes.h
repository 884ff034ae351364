#pragma once

#include <memory>
#include <string>

#include "db/pool.h"
#include "http/upgrade.h"
#include "realtime/hub.h"
#include "security/tokens.h"

namespace fernholt::realtime {

// Row changes over WebSocket at /realtime/v1/websocket. Brings the change triggers in step with
// the publication "supabase_realtime" (later changes to it are followed as they happen), starts
// listening on its own connection to `conninfo`, and answers the hub that owns the sockets: stop
// it before the HTTP server stops.
result<std::unique_ptr<hub>> add_routes(http::upgrade_routes& upgrades, db::pool& database,
                                        const security::token_keys& keys,
                                        const std::string& conninfo);

}  // namespace fernholt::realtime
