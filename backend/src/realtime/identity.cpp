#include "realtime/identity.h"

#include "auth/crypto.h"

namespace fernholt::realtime {

result<identity> identity_of(std::string_view token, const auth::token_keys& keys) {
  if (!keys.anon_key.empty() && auth::equal_constant_time(token, keys.anon_key)) {
    return identity{db::caller{"anon", {{"role", "anon"}}}, std::nullopt};
  }
  if (!keys.service_role_key.empty() && auth::equal_constant_time(token, keys.service_role_key)) {
    return identity{db::caller{"service_role", {{"role", "service_role"}}}, std::nullopt};
  }
  auto claims = auth::verify_token(token, keys.secret);
  if (!claims) {
    return error{claims.error_message() == "JWT expired" ? "Token has expired" : "Invalid token"};
  }
  const nlohmann::json& all = claims.value();
  const nlohmann::json role = all.value("role", nlohmann::json());
  if (!role.is_string()) return error{"Invalid token"};
  identity made{db::caller{role.get_ref<const std::string&>(), all}, std::nullopt};
  if (const nlohmann::json exp = all.value("exp", nlohmann::json()); exp.is_number()) {
    made.expires = std::chrono::system_clock::time_point(
        std::chrono::seconds(static_cast<long long>(exp.get<double>())));
  }
  return made;
}

}  // namespace fernholt::realtime
