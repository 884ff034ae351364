// POST /auth/v1/signup: a password account with its metadata. With e-mail confirmation on, the
// reply is the unconfirmed user and the confirmation link goes out; with it off, a session.
#include "auth/context.h"
#include "auth/input.h"
#include "auth/limits.h"
#include "auth/link_mail.h"
#include "auth/reply.h"
#include "auth/session_reply.h"
#include "auth/users.h"
#include "security/passwords.h"

namespace fernholt::auth {
namespace {

// What a sign-up asks for, checked.
struct sign_up_request {
  // The address as read_email returned it; it is also the key find_account looks up.
  std::string email;
  // Clear text; it is hashed only when a new account is made, and a repeated sign-up never uses
  // it.
  std::string password;
  // Stored only on a new account; confirm_again ignores it.
  nlohmann::json metadata;
  // Present when the client sent a code challenge, and carried into the confirmation link.
  std::optional<pkce_challenge> pkce;
  std::string redirect_to;  // already checked against the allow list
};

auth_error already_registered() {
  return auth_error{422, "user_already_exists", "User already registered", {}, 0};
}

// Checks run in order (JSON body, e-mail, password present, password rules, metadata, PKCE) and
// the first failure is returned. An absent or non-string password reads as "" and gets the 422.
auth_result<sign_up_request> read_request(const auth_context& context,
                                          const http::request& incoming) {
  auto body = json_body(incoming);
  if (!body) return body.failure();
  auto email = read_email(body.value());
  if (!email) return email.failure();
  std::string password = text_field(body.value(), "password");
  if (password.empty()) {
    return auth_error{422, "validation_failed", "Signup requires a valid password", {}, 0};
  }
  if (auto refused = check_new_password(password); !refused) return refused.failure();
  auto metadata = read_metadata(body.value());
  if (!metadata) return metadata.failure();
  auto pkce = read_pkce(text_field(body.value(), "code_challenge"),
                        text_field(body.value(), "code_challenge_method"));
  if (!pkce) return pkce.failure();
  return sign_up_request{
      std::move(email).value(), std::move(password), std::move(metadata).value(),
      std::move(pkce).value(),
      resolve_redirect(context.redirects, incoming.query_value("redirect_to").value_or(""))};
}

// Link type "signup"; first and repeated confirmations use the same builder.
link_request confirmation_for(const std::string& user_id, const sign_up_request& request) {
  return link_request{user_id, "signup", request.email, request.pkce, request.redirect_to};
}

// Reads the user again after the transaction has finished, so the reply shows the stored state.
outcome reply_user(const http::request& incoming, db::connection& conn,
                   const std::string& user_id) {
  auto user = user_document(conn, user_id);
  if (!user) return user.failure();
  return reply_json(incoming, 200, user.value());
}

// An account still waiting for its confirmation gets it again. Its password stays: otherwise
// anyone could replace the password of an address whose owner is about to confirm it.
outcome confirm_again(const auth_context& context, const http::request& incoming,
                      db::connection& conn, const account& existing,
                      const sign_up_request& request) {
  // The mail limit is checked before any transaction starts, so a refused send writes nothing.
  if (auto allowed = allow_email(conn, context.settings, request.email); !allowed) {
    return allowed.failure();
  }
  // The link's writes happen inside one transaction.
  auto sent = in_transaction(conn, [&](db::connection& tx) {
    return send_link_mail(tx, context.redirects, confirmation_for(existing.id, request));
  });
  if (!sent) return sent.failure();
  return reply_user(incoming, conn, existing.id);
}

// With confirmations off the account is usable at once: the reply is a session.
outcome create_signed_in(const auth_context& context, const http::request& incoming,
                         db::connection& conn, const new_account& made) {
  std::optional<issued_session> session;
  // Account creation and session start run in one transaction.
  auto opened = in_transaction(conn, [&](db::connection& tx) -> auth_result<nothing> {
    auto created = create_account(tx, made);
    if (!created) return created.failure();
    // An empty id means the address is taken, for instance by a concurrent sign-up that came after
    // find_account's check.
    if (!created.value()) return already_registered();
    auto started = start_session(tx, *created.value(), client_of(incoming), "password");
    if (!started) return started.failure();
    session = std::move(started).value();
    return nothing{};
  });
  if (!opened) return opened.failure();
  // The lambda assigns session on its only success path, so it is set whenever opened succeeded.
  return reply_json_text(incoming, 200, session_body(*session, context.settings, context.keys));
}

outcome create_waiting(const auth_context& context, const http::request& incoming,
                       db::connection& conn, const new_account& made,
                       const sign_up_request& request) {
  if (auto allowed = allow_email(conn, context.settings, request.email); !allowed) {
    return allowed.failure();
  }
  std::string user_id;
  auto created = in_transaction(conn, [&](db::connection& tx) -> auth_result<nothing> {
    auto account_id = create_account(tx, made);
    if (!account_id) return account_id.failure();
    if (!account_id.value()) return already_registered();
    user_id = *account_id.value();
    // The confirmation mail is queued in the same transaction that creates the account.
    return send_link_mail(tx, context.redirects, confirmation_for(user_id, request));
  });
  if (!created) return created.failure();
  return reply_user(incoming, conn, user_id);
}

// The body is validated before a connection is borrowed; then the per-address sign-up limit runs,
// then the existing-account lookup.
outcome sign_up(const auth_context& context, const http::request& incoming) {
  auto request = read_request(context, incoming);
  if (!request) return request.failure();

  auto leased = borrow(context);
  if (!leased) return leased.failure();
  db::connection& conn = *leased.value();
  if (auto allowed = allow_sign_up(conn, context.settings, incoming.remote_address); !allowed) {
    return allowed.failure();
  }
  auto existing = find_account(conn, request.value().email);
  if (!existing) return existing.failure();
  if (existing.value()) {
    // Only an unconfirmed account with confirmations on gets the link again; otherwise the reply
    // is 422 user_already_exists.
    if (existing.value()->confirmed || !context.settings.confirm_email) return already_registered();
    return confirm_again(context, incoming, conn, *existing.value(), request.value());
  }

  // Hashing happens only for a new account, and a hashing failure is an internal error.
  auto password_hash = security::hash_password(request.value().password);
  if (!password_hash) return internal_failure("hash password", password_hash.error_message());
  const new_account made{request.value().email,
                         password_hash.value(),
                         request.value().metadata,
                         !context.settings.confirm_email,
                         "email",
                         std::nullopt,
                         nlohmann::json::object()};
  // With confirmations off the reply is a session; with them on it is the waiting user.
  if (!context.settings.confirm_email) return create_signed_in(context, incoming, conn, made);
  return create_waiting(context, incoming, conn, made, request.value());
}

}  // namespace

void add_signup(http::router& routes, const shared_context& context) {
  // The lambda captures the shared context by value, so the context lives as long as the route.
  routes.add("POST", "/auth/v1/signup", endpoint([context](const http::request& incoming) {
               return sign_up(*context, incoming);
             }),
             http::always_lengthy);  // hashes the password, may send mail
}

}  // namespace fernholt::auth
