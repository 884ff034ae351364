#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "db/connection.h"

namespace fernholt::security {

// Fixed windows aligned to the epoch: every instance sharing the database counts into the same
// row for a key, whichever of them received the request.
struct rate_window {
  long long start;        // seconds since the epoch
  long long retry_after;  // seconds until the next window opens (at least 1)
};
rate_window current_window(long long now_seconds, long long window_seconds);

struct rate_decision {
  bool allowed;
  long long retry_after;
};

// Counts one event for `key` (e.g. "sign_in:127.0.0.1") and says whether it is within `limit`
// events per window.
db::db_result<rate_decision> take_rate_token(db::connection& conn, std::string_view key,
                                             unsigned limit, std::chrono::seconds window);

// Counts one attempt to prove a password from `client_address` against the settings' limit per
// minute. Signing in and checking a password for the page share it, so that neither is a way
// around the other's limit.
db::db_result<rate_decision> count_sign_in(db::connection& conn, const config::settings& settings,
                                           std::string_view client_address);

}  // namespace fernholt::security
