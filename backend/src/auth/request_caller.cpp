#include "auth/request_caller.h"

#include "auth/bearer.h"
#include "auth/crypto.h"

namespace fernholt::auth {
namespace {

api_error unauthorized(std::string_view code, std::string_view message) {
  return api_error{401,
                   {{"code", code}, {"details", nullptr}, {"hint", nullptr}, {"message", message}}};
}

}  // namespace

result<db::caller, api_error> request_caller(const http::request& incoming,
                                             const token_keys& keys) {
  std::string_view token;
  if (const auto authorization = incoming.header("Authorization")) {
    const auto credential = bearer_credential(*authorization);
    if (!credential) return unauthorized("PGRST301", "Authorization header is not a bearer token");
    token = *credential;
  } else if (const auto apikey = incoming.header("apikey")) {
    token = *apikey;
  }
  if (token.empty()) return db::caller{"anon", nlohmann::json::object()};

  // The two keys are known in full, so they are recognised by value; their claims are the
  // published ones without needing a signature from this installation's secret.
  if (!keys.anon_key.empty() && equal_constant_time(token, keys.anon_key)) {
    return db::caller{"anon", {{"role", "anon"}}};
  }
  if (!keys.service_role_key.empty() && equal_constant_time(token, keys.service_role_key)) {
    return db::caller{"service_role", {{"role", "service_role"}}};
  }

  auto claims = verify_token(token, keys.secret);
  if (!claims) {
    if (claims.error_message() == "JWT expired") return unauthorized("PGRST303", "JWT expired");
    return unauthorized("PGRST301", claims.error_message());
  }
  const auto role = claims.value().find("role");
  // Only this backend signs with the secret, and only for the request roles; the transaction
  // refuses any other role name before a statement runs.
  if (role == claims.value().end() || !role->is_string()) {
    return unauthorized("PGRST301", "JWT has no role");
  }
  std::string role_name = role->get<std::string>();
  return db::caller{std::move(role_name), std::move(claims).value()};
}

}  // namespace fernholt::auth
