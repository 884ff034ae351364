/*
 * Registers the auth routes on the router, all sharing one immutable auth_context built here
 * together with the redirect policy taken from the settings.
 */
#include "auth/routes.h"

#include "auth/context.h"
#include "http/log.h"

namespace fernholt::auth {

void add_routes(http::router& routes, const config::settings& settings, db::pool& database,
                db::caller_batches& batches, const security::token_keys& keys) {
  // Shared and const, so every route's handler reads the same settings and redirect policy.
  const auto context = std::make_shared<const auth_context>(
      auth_context{settings, database, batches, keys, make_redirect_policy(settings)});
  // A configured SMTP URL only produces this notice; mail still goes to the outbox.
  if (settings.smtp_url) {
    http::log_line(
        "auth: e-mails go to the outbox at /auth/v1/outbox; relaying to the SMTP "
        "server is not built in");
  }
  add_signup(routes, context);
  add_token(routes, context);
  add_authorize(routes, context);
  add_verify(routes, context);
  add_email_requests(routes, context);
  add_user(routes, context);
  add_logout(routes, context);
  add_public_settings(routes, context);
  add_outbox(routes, context);
}

}  // namespace fernholt::auth
