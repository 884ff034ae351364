#pragma once

#include <string_view>

#include "auth/query.h"
#include "config/settings.h"

namespace fernholt::auth {

// The request limits of the settings, each a 429 in the client library's terms when exceeded.
// They are counted before any other work so that a refused attempt still counts.
auth_result<nothing> allow_sign_in(db::connection& conn, const config::settings& settings,
                                   std::string_view client_address);
auth_result<nothing> allow_sign_up(db::connection& conn, const config::settings& settings,
                                   std::string_view client_address);
auth_result<nothing> allow_email(db::connection& conn, const config::settings& settings,
                                 std::string_view recipient);

}  // namespace fernholt::auth
