// POST /auth/v1/signup: a password account with its metadata. With e-mail confirmation on, the
// reply is the unconfirmed user and the confirmation link goes out; with it off, a session.
#include "auth/context.h"
#include "auth/input.h"
#include "auth/limits.h"
#include "auth/link_mail.h"
#include "auth/passwords.h"
#include "auth/reply.h"
#include "auth/session_reply.h"
#include "auth/users.h"

namespace fernholt::auth {
namespace {

auth_error already_registered() {
  return auth_error{422, "user_already_exists", "User already registered", {}, 0};
}

outcome sign_up(const auth_context& context, const http::request& incoming) {
  auto body = json_body(incoming);
  if (!body) return body.failure();
  auto email = read_email(body.value());
  if (!email) return email.failure();
  const std::string password = text_field(body.value(), "password");
  if (password.empty()) {
    return auth_error{422, "validation_failed", "Signup requires a valid password", {}, 0};
  }
  if (auto refused = check_new_password(password); !refused) return refused.failure();
  auto metadata = read_metadata(body.value());
  if (!metadata) return metadata.failure();
  auto pkce = read_pkce(text_field(body.value(), "code_challenge"),
                        text_field(body.value(), "code_challenge_method"));
  if (!pkce) return pkce.failure();
  const std::string redirect_to =
      resolve_redirect(context.redirects, incoming.query_value("redirect_to").value_or(""));

  auto leased = borrow(context);
  if (!leased) return leased.failure();
  db::connection& conn = *leased.value();
  if (auto allowed = allow_sign_up(conn, context.settings, incoming.remote_address); !allowed) {
    return allowed.failure();
  }

  auto existing = find_account(conn, email.value());
  if (!existing) return existing.failure();
  if (existing.value()) {
    // An unconfirmed account gets its confirmation again; its password stays, so that nobody can
    // replace the password of an address whose owner is about to confirm it.
    if (existing.value()->confirmed || !context.settings.confirm_email) return already_registered();
    if (auto allowed = allow_email(conn, context.settings, email.value()); !allowed) {
      return allowed.failure();
    }
    const std::string user_id = existing.value()->id;
    auto sent = in_transaction(conn, [&](db::connection& tx) {
      return send_link_mail(tx, context.redirects,
                            {user_id, "signup", email.value(), pkce.value(), redirect_to});
    });
    if (!sent) return sent.failure();
    auto user = user_document(conn, user_id);
    if (!user) return user.failure();
    return reply_json(incoming, 200, user.value());
  }

  auto password_hash = hash_password(password);
  if (!password_hash) return internal_failure("hash password", password_hash.error_message());
  new_account made{email.value(),
                   password_hash.value(),
                   metadata.value(),
                   !context.settings.confirm_email,
                   "email",
                   std::nullopt,
                   nlohmann::json::object()};

  if (!context.settings.confirm_email) {
    std::optional<issued_session> session;
    auto opened = in_transaction(conn, [&](db::connection& tx) -> auth_result<nothing> {
      auto created = create_account(tx, made);
      if (!created) return created.failure();
      if (!created.value()) return already_registered();
      auto started = start_session(tx, *created.value(), client_of(incoming), "password");
      if (!started) return started.failure();
      session = std::move(started).value();
      return nothing{};
    });
    if (!opened) return opened.failure();
    return reply_json(incoming, 200, session_json(*session, context.settings, context.keys));
  }

  if (auto allowed = allow_email(conn, context.settings, email.value()); !allowed) {
    return allowed.failure();
  }
  std::string user_id;
  auto created = in_transaction(conn, [&](db::connection& tx) -> auth_result<nothing> {
    auto account_id = create_account(tx, made);
    if (!account_id) return account_id.failure();
    if (!account_id.value()) return already_registered();
    user_id = *account_id.value();
    return send_link_mail(tx, context.redirects,
                          {user_id, "signup", email.value(), pkce.value(), redirect_to});
  });
  if (!created) return created.failure();
  auto user = user_document(conn, user_id);
  if (!user) return user.failure();
  return reply_json(incoming, 200, user.value());
}

}  // namespace

void add_signup(http::router& routes, const shared_context& context) {
  routes.add("POST", "/auth/v1/signup", endpoint([context](const http::request& incoming) {
               return sign_up(*context, incoming);
             }));
}

}  // namespace fernholt::auth
