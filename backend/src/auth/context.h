#pragma once

#include <memory>
#include <string_view>

#include "auth/query.h"
#include "auth/redirects.h"
#include "config/settings.h"
#include "db/caller_batch.h"
#include "db/pool.h"
#include "http/router.h"
#include "security/tokens.h"

namespace fernholt::auth {

// What the auth endpoints share, made once when the routes are added.
struct auth_context {
  const config::settings& settings;
  db::pool& database;
  db::caller_batches& batches;
  const security::token_keys& keys;
  redirect_policy redirects;
};
using shared_context = std::shared_ptr<const auth_context>;

auth_result<db::lease> borrow(const auth_context& context);

// The local pages (outbox, identity stand-in) hand out sign-in links and accept any e-mail
// address, so only this machine may open them, whatever address the server listens on.
bool is_loopback(std::string_view address);

// One registration function per endpoint group.
void add_signup(http::router& routes, const shared_context& context);
void add_token(http::router& routes, const shared_context& context);
void add_authorize(http::router& routes, const shared_context& context);
void add_verify(http::router& routes, const shared_context& context);
void add_email_requests(http::router& routes, const shared_context& context);
void add_user(http::router& routes, const shared_context& context);
void add_logout(http::router& routes, const shared_context& context);
void add_public_settings(http::router& routes, const shared_context& context);
void add_outbox(http::router& routes, const shared_context& context);

}  // namespace fernholt::auth
