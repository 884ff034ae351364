// GET /auth/v1/authorize and the local identity page that stands in for Google and Apple: the
// browser goes from the client to the page, and from the page back to the client's allowed
// redirect address with an authorisation code (PKCE), the session (implicit flow) or the refusal.
#include <algorithm>
#include <cctype>

#include "auth/context.h"
#include "auth/email_address.h"
#include "auth/flows.h"
#include "auth/identity_page.h"
#include "auth/reply.h"
#include "auth/session_reply.h"
#include "auth/url_text.h"
#include "auth/users.h"

namespace fernholt::auth {
namespace {

constexpr std::size_t name_limit = 200;

bool is_known_provider(std::string_view provider) {
  return provider == "google" || provider == "apple";
}

bool is_host_text(std::string_view host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == ':' ||
           c == '[' || c == ']';
  });
}

// Where the identity page lives: on this server, as the browser reached it.
std::string identity_page_address(const auth_context& context, const http::request& incoming,
                                  std::string_view state) {
  const std::string_view host = incoming.header("Host").value_or("");
  const std::string origin = is_host_text(host)
                                 ? "http://" + std::string(host)
                                 : url_origin(context.settings.site_url).value_or("");
  return origin + "/auth/v1/local-identity?" + encode_pairs({{"state", std::string(state)}});
}

bool accepts_html(const http::request& incoming) {
  return incoming.header("Accept").value_or("").find("text/html") != std::string_view::npos;
}

outcome authorize(const auth_context& context, const http::request& incoming) {
  const std::string provider(incoming.query_value("provider").value_or(""));
  if (!is_known_provider(provider)) {
    return validation_failed("Unsupported provider: provider is not enabled");
  }
  auto pkce = read_pkce(incoming.query_value("code_challenge").value_or(""),
                        incoming.query_value("code_challenge_method").value_or(""));
  if (!pkce) return pkce.failure();
  const std::string redirect_to =
      resolve_redirect(context.redirects, incoming.query_value("redirect_to").value_or(""));

  auto leased = borrow(context);
  if (!leased) return leased.failure();
  auto state = begin_provider_flow(*leased.value(), provider, redirect_to, pkce.value());
  if (!state) return state.failure();
  const std::string address = identity_page_address(context, incoming, state.value());

  // A client that only wants the address asks with skip_http_redirect; a browser that opens
  // that same address (the desktop hands it to the system browser) still needs the redirect.
  if (incoming.query_value("skip_http_redirect") == "true" && !accepts_html(incoming)) {
    return reply_json(incoming, 200, {{"url", address}});
  }
  return browser_redirect(address, 302);
}

std::string trimmed_name(std::string_view entered) {
  while (!entered.empty() && (entered.front() == ' ' || entered.front() == '\t')) {
    entered.remove_prefix(1);
  }
  while (!entered.empty() && (entered.back() == ' ' || entered.back() == '\t')) {
    entered.remove_suffix(1);
  }
  std::size_t cut = std::min(entered.size(), name_limit);
  // Never in the middle of a character.
  while (cut < entered.size() && (static_cast<unsigned char>(entered[cut]) & 0xC0) == 0x80) --cut;
  return std::string(entered.substr(0, cut));
}

// The account behind a provider identity: the one it is linked to, else the one with the address
// (linked now), else a new one. The provider vouches for the address, so an account still
// waiting for its confirmation becomes confirmed, and loses the password that the unproven
// sign-up set.
auth_result<std::string> account_for_identity(db::connection& tx, const std::string& provider,
                                              const std::string& email, const std::string& name) {
  nlohmann::json data = {{"email", email},          {"email_verified", true},
                         {"phone_verified", false}, {"iss", "local-" + provider},
                         {"provider_id", email},    {"sub", email}};
  if (!name.empty()) {
    data["name"] = name;
    data["full_name"] = name;
  }
  auto owner = find_identity_owner(tx, provider, email);
  if (!owner) return owner.failure();
  if (owner.value()) return *owner.value();

  auto existing = find_account(tx, email);
  if (!existing) return existing.failure();
  if (existing.value()) {
    const std::string id = existing.value()->id;
    if (!existing.value()->confirmed) {
      if (auto cleared = set_password_hash(tx, id, std::nullopt); !cleared)
        return cleared.failure();
      if (auto confirmed = confirm_email(tx, id); !confirmed) return confirmed.failure();
    }
    if (auto linked = add_identity(tx, id, provider, email, data); !linked) return linked.failure();
    return id;
  }

  auto created =
      create_account(tx, new_account{email, std::nullopt, data, true, provider, email, data});
  if (!created) return created.failure();
  if (!created.value())
    return internal_failure("create provider account", "address taken meanwhile");
  return *created.value();
}

http::response expired_flow() {
  return notice_page(400, "This sign-in has ended",
                     "It expired or was already finished. Start again from the app.");
}

outcome show_identity_page(const auth_context& context, const http::request& incoming) {
  if (!is_loopback(incoming.remote_address)) {
    return notice_page(403, "Not available", "This page only answers on this computer.");
  }
  const std::string state(incoming.query_value("state").value_or(""));
  auto leased = borrow(context);
  if (!leased) return leased.failure();
  auto flow = find_provider_flow(*leased.value(), state);
  if (!flow) return flow.failure();
  if (!flow.value()) return expired_flow();
  return identity_page(200, {state, flow.value()->provider,
                             url_origin(flow.value()->redirect_to).value_or(""), "", "", ""});
}

outcome answer_identity_page(const auth_context& context, const http::request& incoming) {
  if (!is_loopback(incoming.remote_address)) {
    return notice_page(403, "Not available", "This page only answers on this computer.");
  }
  const auto form = parse_form(incoming.body);
  if (!form) return notice_page(400, "Unreadable answer", "The form could not be read.");
  const std::string state = first_value(*form, "state");

  auto leased = borrow(context);
  if (!leased) return leased.failure();
  db::connection& conn = *leased.value();
  auto found = find_provider_flow(conn, state);
  if (!found) return found.failure();
  if (!found.value()) return expired_flow();
  const provider_flow flow = *found.value();

  if (first_value(*form, "decision") != "continue") {
    if (auto ended = end_flow(conn, flow.id); !ended) return ended.failure();
    return browser_redirect(with_query(
        flow.redirect_to,
        {{"error", "access_denied"},
         {"error_description", "Sign-in with " + provider_label(flow.provider) + " was refused"}}));
  }

  const std::string name = trimmed_name(first_value(*form, "name"));
  const auto email = normalise_email(first_value(*form, "email"));
  if (!email) {
    return identity_page(400, {state, flow.provider, url_origin(flow.redirect_to).value_or(""),
                               first_value(*form, "email"), name, "Enter a valid email address."});
  }

  std::string location;
  auto finished = in_transaction(conn, [&](db::connection& tx) -> auth_result<nothing> {
    auto user_id = account_for_identity(tx, flow.provider, *email, name);
    if (!user_id) return user_id.failure();
    if (flow.pkce) {
      auto code = grant_code(tx, flow.id, user_id.value());
      if (!code) return code.failure();
      location = with_query(flow.redirect_to, {{"code", code.value()}});
      return nothing{};
    }
    if (auto ended = end_flow(tx, flow.id); !ended) return ended.failure();
    auto session = start_session(tx, user_id.value(), client_of(incoming), "oauth");
    if (!session) return session.failure();
    location = with_fragment(
        flow.redirect_to,
        session_fragment(session_tokens(session.value(), context.settings, context.keys), ""));
    return nothing{};
  });
  if (!finished) return finished.failure();
  return browser_redirect(location);
}

}  // namespace

void add_authorize(http::router& routes, const shared_context& context) {
  routes.add("GET", "/auth/v1/authorize", endpoint([context](const http::request& incoming) {
               return authorize(*context, incoming);
             }));
  routes.add("GET", "/auth/v1/local-identity", endpoint([context](const http::request& incoming) {
               return show_identity_page(*context, incoming);
             }));
  routes.add("POST", "/auth/v1/local-identity", endpoint([context](const http::request& incoming) {
               return answer_identity_page(*context, incoming);
             }));
}

}  // namespace fernholt::auth
