// /auth/v1/verify: the links of confirmation and recovery e-mails. POST (the page's confirm
// screen) answers with a session; GET (a link opened straight from the e-mail) redirects to the
// allowed address with an authorisation code or the session, or with the error.
#include "auth/context.h"
#include "auth/flows.h"
#include "auth/links.h"
#include "auth/reply.h"
#include "auth/session_reply.h"
#include "auth/url_text.h"
#include "auth/users.h"

namespace fernholt::auth {
namespace {

auth_error link_expired() {
  return auth_error{403, "otp_expired", "Email link is invalid or has expired", {}, 0};
}

// The stored link types a requested type may use: "email" and "signup" confirm an address.
std::optional<std::vector<std::string>> accepted_types(std::string_view type) {
  if (type == "signup" || type == "email") return std::vector<std::string>{"signup"};
  if (type == "recovery") return std::vector<std::string>{"recovery"};
  return std::nullopt;
}

// Uses up the link and confirms the address (a recovery link proves it as well).
auth_result<std::optional<link_request>> redeem(db::connection& tx, std::string_view token,
                                                const std::vector<std::string>& accepted) {
  auto link = redeem_link(tx, token, accepted);
  if (!link) return link.failure();
  if (link.value()) {
    if (auto confirmed = confirm_email(tx, link.value()->user_id); !confirmed) {
      return confirmed.failure();
    }
  }
  return link;
}

std::string session_method(std::string_view token_type) {
  return token_type == "recovery" ? "recovery" : "otp";
}

outcome verify_by_post(const auth_context& context, const http::request& incoming) {
  auto body = json_body(incoming);
  if (!body) return body.failure();
  const auto accepted = accepted_types(text_field(body.value(), "type"));
  if (!accepted) return validation_failed("Unsupported verification type");
  const std::string token = text_field(body.value(), "token_hash");
  if (token.empty()) return validation_failed("Verify requires a token or a token hash");

  auto leased = borrow(context);
  if (!leased) return leased.failure();
  std::optional<issued_session> session;
  auto verified = in_transaction(*leased.value(), [&](db::connection& tx) -> auth_result<nothing> {
    auto link = redeem(tx, token, *accepted);
    if (!link) return link.failure();
    if (!link.value()) return link_expired();
    auto started = start_session(tx, link.value()->user_id, client_of(incoming),
                                 session_method(link.value()->token_type));
    if (!started) return started.failure();
    session = std::move(started).value();
    return nothing{};
  });
  if (!verified) return verified.failure();
  return reply_json_text(incoming, 200, session_body(*session, context.settings, context.keys));
}

outcome verify_by_link(const auth_context& context, const http::request& incoming) {
  const std::string requested(incoming.query_value("redirect_to").value_or(""));
  const std::string fallback = resolve_redirect(context.redirects, requested);
  const auto accepted = accepted_types(incoming.query_value("type").value_or(""));
  const std::string token(incoming.query_value("token").value_or(""));
  const auto refused = [&] {
    return browser_redirect(
        with_fragment(fallback, {{"error", "access_denied"},
                                 {"error_code", "otp_expired"},
                                 {"error_description", link_expired().message}}));
  };
  if (!accepted || token.empty()) return refused();
  // Link checkers of mail programs probe with HEAD; only a real visit uses the link up.
  if (incoming.method == "HEAD") return browser_redirect(fallback);

  auto leased = borrow(context);
  if (!leased) return leased.failure();
  std::string location;
  bool valid = false;
  auto verified = in_transaction(*leased.value(), [&](db::connection& tx) -> auth_result<nothing> {
    auto link = redeem(tx, token, *accepted);
    if (!link) return link.failure();
    if (!link.value()) return nothing{};
    valid = true;
    const link_request& used = *link.value();
    // The address given with the link wins; the one recorded when it was sent comes next.
    const std::string target = requested.empty() && !used.redirect_to.empty()
                                   ? resolve_redirect(context.redirects, used.redirect_to)
                                   : fallback;
    if (used.pkce) {
      auto code = grant_link_code(tx, used.user_id, used.token_type, *used.pkce, target);
      if (!code) return code.failure();
      location = with_query(target, {{"code", code.value()}});
      return nothing{};
    }
    auto session =
        start_session(tx, used.user_id, client_of(incoming), session_method(used.token_type));
    if (!session) return session.failure();
    location = with_fragment(
        target, session_fragment(session_tokens(session.value(), context.settings, context.keys),
                                 used.token_type));
    return nothing{};
  });
  if (!verified) return verified.failure();
  if (!valid) return refused();
  return browser_redirect(location);
}

}  // namespace

void add_verify(http::router& routes, const shared_context& context) {
  routes.add("POST", "/auth/v1/verify", endpoint([context](const http::request& incoming) {
               return verify_by_post(*context, incoming);
             }));
  routes.add("GET", "/auth/v1/verify", endpoint([context](const http::request& incoming) {
               return verify_by_link(*context, incoming);
             }));
}

}  // namespace fernholt::auth
