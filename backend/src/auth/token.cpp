// POST /auth/v1/token: sessions from a password, a refresh token (rotation with reuse
// detection) or a PKCE authorisation code.
#include "auth/context.h"
#include "auth/email_address.h"
#include "auth/flows.h"
#include "auth/limits.h"
#include "auth/reply.h"
#include "auth/session_reply.h"
#include "auth/users.h"
#include "security/passwords.h"

namespace fernholt::auth {
namespace {

auth_error invalid_credentials() {
  return auth_error{400, "invalid_credentials", "Invalid login credentials", {}, 0};
}

// Checked when the address has no account, so that an unknown address takes as long to refuse
// as a wrong password.
const std::string& decoy_hash() {
  static const std::string hash =
      security::hash_password("decoy password that never matches").value();
  return hash;
}

http::response session_reply(const auth_context& context, const http::request& incoming,
                             const issued_session& session) {
  return reply_json_text(incoming, 200, session_body(session, context.settings, context.keys));
}

outcome password_grant(const auth_context& context, const http::request& incoming,
                       const nlohmann::json& body) {
  const std::string entered_email = text_field(body, "email");
  const std::string password = text_field(body, "password");
  if (entered_email.empty()) return validation_failed("missing email or phone");
  if (password.empty()) return validation_failed("missing password");

  auto leased = borrow(context);
  if (!leased) return leased.failure();
  db::connection& conn = *leased.value();
  if (auto allowed = allow_sign_in(conn, context.settings, incoming.remote_address); !allowed) {
    return allowed.failure();
  }

  const auto email = normalise_email(entered_email);
  auth_result<std::optional<account>> found = std::optional<account>();
  if (email) found = find_account(conn, *email);
  if (!found) return found.failure();
  const std::optional<account>& person = found.value();
  const bool has_password = person && !person->encrypted_password.empty();
  const bool matches = security::password_matches(
      password, has_password ? person->encrypted_password : decoy_hash());
  if (!has_password || !matches) return invalid_credentials();
  if (!person->confirmed) {
    return auth_error{400, "email_not_confirmed", "Email not confirmed", {}, 0};
  }
  auto session = start_session(conn, person->id, client_of(incoming), "password");
  if (!session) return session.failure();
  return session_reply(context, incoming, session.value());
}

outcome refresh_grant(const auth_context& context, const http::request& incoming,
                      const nlohmann::json& body) {
  const std::string refresh_token = text_field(body, "refresh_token");
  if (refresh_token.empty()) return validation_failed("refresh_token required");
  // The rotation travels to the database with the statements of other requests at hand, and
  // the reply follows when its rows come; what the reply needs of the request is kept for it.
  auto request = std::make_shared<const refresh_request>(
      refresh_statement(refresh_token, context.keys.secret, context.settings.refresh_reuse_grace));
  auto later = std::make_shared<http::later_reply>();
  context.batches.submit(
      {std::nullopt, request->sql, request->params, db::access::read_write,
       [&context, request, later, kept = reply_request(incoming)](db::db_result<db::rows> done) {
         later->deliver_made([&] {
           if (!done) return reply_error(kept, database_failure("refresh session", done.failure()));
           auto session = refreshed_session(*request, done.value());
           if (!session) return reply_error(kept, session.failure());
           return session_reply(context, kept, session.value());
         });
       }});
  return http::response::pending(std::move(later));
}

std::string amr_method(std::string_view authentication_method) {
  if (authentication_method == "signup") return "otp";
  return std::string(authentication_method);
}

outcome pkce_grant(const auth_context& context, const http::request& incoming,
                   const nlohmann::json& body) {
  const std::string code = text_field(body, "auth_code");
  const std::string verifier = text_field(body, "code_verifier");
  if (code.empty() || verifier.empty()) {
    return validation_failed(
        "invalid request: both auth code and code verifier should be non-empty");
  }
  auto leased = borrow(context);
  if (!leased) return leased.failure();
  db::connection& conn = *leased.value();
  if (auto allowed = allow_sign_in(conn, context.settings, incoming.remote_address); !allowed) {
    return allowed.failure();
  }

  std::optional<issued_session> session;
  auto exchanged = in_transaction(conn, [&](db::connection& tx) -> auth_result<nothing> {
    auto grant = take_code(tx, code);
    if (!grant) return grant.failure();
    if (!grant.value()) {
      return auth_error{
          404, "flow_state_not_found", "invalid flow state, no valid flow state found", {}, 0};
    }
    if (grant.value()->expired) {
      return auth_error{
          400, "flow_state_expired", "invalid flow state, flow state has expired", {}, 0};
    }
    if (!verifier_matches(grant.value()->pkce, verifier)) {
      return auth_error{400,
                        "bad_code_verifier",
                        "code challenge does not match previously saved code verifier",
                        {},
                        0};
    }
    auto started = start_session(tx, grant.value()->user_id, client_of(incoming),
                                 amr_method(grant.value()->authentication_method));
    if (!started) return started.failure();
    session = std::move(started).value();
    return nothing{};
  });
  if (!exchanged) return exchanged.failure();
  return session_reply(context, incoming, *session);
}

outcome issue_token(const auth_context& context, const http::request& incoming) {
  auto body = json_body(incoming);
  if (!body) return body.failure();
  const std::string_view grant_type = incoming.query_value("grant_type").value_or("");
  if (grant_type == "password") return password_grant(context, incoming, body.value());
  if (grant_type == "refresh_token") return refresh_grant(context, incoming, body.value());
  if (grant_type == "pkce") return pkce_grant(context, incoming, body.value());
  return validation_failed("unsupported_grant_type");
}

}  // namespace

void add_token(http::router& routes, const shared_context& context) {
  routes.add("POST", "/auth/v1/token", endpoint([context](const http::request& incoming) {
               return issue_token(*context, incoming);
             }),
             // Checking a password takes a deliberate while; refreshing is quick.
             [](const http::request& incoming) {
               return incoming.query_value("grant_type") == "password";
             });
}

}  // namespace fernholt::auth
