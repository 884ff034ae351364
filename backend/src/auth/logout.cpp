// POST /auth/v1/logout?scope=local|others|global: ends sessions and with them their refresh
// tokens. Access tokens already handed out stay valid for the data endpoints until they expire;
// the auth endpoints refuse them at once.
#include "auth/bearer.h"
#include "auth/context.h"
#include "auth/reply.h"
#include "auth/sessions.h"

namespace fernholt::auth {
namespace {

std::optional<sign_out_scope> read_scope(std::string_view scope) {
  if (scope == "local") return sign_out_scope::local;
  if (scope == "others") return sign_out_scope::others;
  if (scope == "global" || scope.empty()) return sign_out_scope::global;
  return std::nullopt;
}

outcome log_out(const auth_context& context, const http::request& incoming) {
  const auto scope = read_scope(incoming.query_value("scope").value_or(""));
  if (!scope) return validation_failed("Unsupported logout scope");
  auto who = read_bearer(incoming, context.keys);
  if (!who) return who.failure();
  auto leased = borrow(context);
  if (!leased) return leased.failure();
  auto ended = end_sessions(*leased.value(), who.value().user_id, who.value().session_id, *scope);
  if (!ended) return ended.failure();
  auto done = http::response::empty(204);
  done.headers.emplace("Cache-Control", "no-store");
  return done;
}

}  // namespace

void add_logout(http::router& routes, const shared_context& context) {
  routes.add("POST", "/auth/v1/logout", endpoint([context](const http::request& incoming) {
               return log_out(*context, incoming);
             }));
}

}  // namespace fernholt::auth
