/*
 * Decides who a token stands for. Configured keys are matched first by constant-time comparison.
 * Any other token goes through verify_token and the role checks before its claims become the
 * caller.
 */
#include "security/identity.h"

#include "security/crypto.h"

namespace fernholt::security {
namespace {

std::string string_claim(const nlohmann::json& claims, const char* name) {
  const auto found = claims.find(name);
  return found != claims.end() && found->is_string() ? found->get<std::string>() : std::string();
}

identity by_key(const char* role) {
  return identity{db::caller{role, {{"role", role}}}, {}, {}, {}};
}

}  // namespace

bool identity::is_user() const {
  return caller.role == "authenticated" && !user_id.empty() && !session_id.empty();
}

bool identity::expired(std::chrono::system_clock::time_point now) const {
  return expires && *expires <= now;
}

identity_result identify(std::string_view token, const token_keys& keys) {
  // The emptiness checks keep an empty token from matching a key that is not configured.
  if (!keys.anon_key.empty() && equal_constant_time(token, keys.anon_key)) return by_key("anon");
  if (!keys.service_role_key.empty() && equal_constant_time(token, keys.service_role_key)) {
    return by_key("service_role");
  }

  auto claims = verify_token(token, keys.secret);
  if (!claims) {
    return claims.failure() == token_failure::expired ? identity_failure::expired
                                                      : identity_failure::malformed;
  }
  const nlohmann::json& all = claims.value();
  const nlohmann::json role = all.value("role", nlohmann::json());
  if (!role.is_string()) return identity_failure::no_role;
  if (!db::is_request_role(role.get_ref<const std::string&>())) {
    return identity_failure::refused_role;
  }

  // Role, subject and session are read from `all` before the claims are moved out below, since
  // `all` refers into them.
  identity made{db::caller{role.get<std::string>(), {}},
                string_claim(all, "sub"),
                string_claim(all, "session_id"),
                {}};
  // verify_token has already refused a non-numeric exp. Without one, expires stays empty and
  // expired() never holds. A fractional exp such as 1700.9 truncates to 1700.
  if (const nlohmann::json exp = all.value("exp", nlohmann::json()); exp.is_number()) {
    made.expires = std::chrono::system_clock::time_point(
        std::chrono::seconds(static_cast<long long>(exp.get<double>())));
  }
  made.caller.claims = std::move(claims).value();
  return made;
}

}  // namespace fernholt::security
