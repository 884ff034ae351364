// POST /auth/v1/resend (the sign-up confirmation again) and POST /auth/v1/recover (a password
// reset link). Both answer the same whether or not the address has an account, so that nobody
// learns which addresses are registered; the e-mail limit counts every request.
#include "auth/context.h"
#include "auth/input.h"
#include "auth/limits.h"
#include "auth/link_mail.h"
#include "auth/reply.h"
#include "auth/users.h"

namespace fernholt::auth {
namespace {

outcome send_link(const auth_context& context, const http::request& incoming,
                  std::string_view token_type) {
  auto body = json_body(incoming);
  if (!body) return body.failure();
  if (token_type == "signup" && text_field(body.value(), "type") != "signup") {
    return validation_failed("Only sign-up confirmations can be sent again");
  }
  auto email = read_email(body.value());
  if (!email) return email.failure();
  auto pkce = read_pkce(text_field(body.value(), "code_challenge"),
                        text_field(body.value(), "code_challenge_method"));
  if (!pkce) return pkce.failure();
  const std::string redirect_to =
      resolve_redirect(context.redirects, incoming.query_value("redirect_to").value_or(""));

  auto leased = borrow(context);
  if (!leased) return leased.failure();
  db::connection& conn = *leased.value();
  if (auto allowed = allow_email(conn, context.settings, email.value()); !allowed) {
    return allowed.failure();
  }
  auto person = find_account(conn, email.value());
  if (!person) return person.failure();
  // A confirmation only for an account still waiting for one; a reset for any account.
  const bool sends = person.value() && (token_type == "recovery" || !person.value()->confirmed);
  if (sends) {
    const link_request request{person.value()->id, std::string(token_type), email.value(),
                               pkce.value(), redirect_to};
    auto sent = in_transaction(
        conn, [&](db::connection& tx) { return send_link_mail(tx, context.redirects, request); });
    if (!sent) return sent.failure();
  }
  return reply_json(incoming, 200, nlohmann::json::object());
}

}  // namespace

void add_email_requests(http::router& routes, const shared_context& context) {
  routes.add("POST", "/auth/v1/resend", endpoint([context](const http::request& incoming) {
               return send_link(*context, incoming, "signup");
             }),
             http::always_lengthy);  // may go through an SMTP relay
  routes.add("POST", "/auth/v1/recover", endpoint([context](const http::request& incoming) {
               return send_link(*context, incoming, "recovery");
             }),
             http::always_lengthy);
}

}  // namespace fernholt::auth
