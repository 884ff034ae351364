/*
 * Turns a request's headers into a caller. Both entry points extract a credential and hand it to
 * identify. They differ only in whether a missing Authorization header is an error or falls back
 * to the apikey header.
 */
#include "security/credentials.h"

#include <cctype>
#include <optional>

namespace fernholt::security {
namespace {

// The credential of an "Authorization: Bearer <credential>" value; clients differ in how they
// spell the scheme.
std::optional<std::string_view> bearer_credential(std::string_view authorization) {
  static constexpr std::string_view scheme = "bearer ";
  // Also refuses "Bearer " with nothing after it, since the credential must be at least one byte.
  if (authorization.size() <= scheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(authorization[i])) != scheme[i]) {
      return std::nullopt;
    }
  }
  return authorization.substr(scheme.size());
}

}  // namespace

identity_result identify_bearer(const http::request& incoming, const token_keys& keys) {
  const auto authorization = incoming.header("Authorization");
  if (!authorization) return identity_failure::missing;
  const auto token = bearer_credential(*authorization);
  if (!token) return identity_failure::not_bearer;
  return identify(*token, keys);
}

identity_result identify_data_request(const http::request& incoming, const token_keys& keys) {
  // An Authorization header wins over apikey even when both are sent, and is then held to the
  // bearer rules.
  if (incoming.header("Authorization")) return identify_bearer(incoming, keys);
  const auto apikey = incoming.header("apikey");
  if (!apikey || apikey->empty()) {
    return identity{db::caller{"anon", nlohmann::json::object()}, {}, {}, {}};
  }
  return identify(*apikey, keys);
}

}  // namespace fernholt::security
