/*
 * Makes and checks unsubscribe tokens of the form id.mac. The checker splits at the first dot,
 * requires a UUID id, decodes the mac and compares it with one computed afresh.
 */
#include "functions/unsubscribe_token.h"

#include "functions/arguments.h"
#include "security/base64url.h"
#include "security/crypto.h"

namespace fernholt::functions {
namespace {

std::string mac_of(std::string_view user_id, std::string_view secret) {
  // The key is an HMAC of a fixed label under the secret, and the user id is then MACed under that
  // key.
  const std::string key = security::hmac_sha256(secret, "fernholt unsubscribe link");
  return security::hmac_sha256(key, user_id);
}

}  // namespace

std::string unsubscribe_token(std::string_view user_id, std::string_view secret) {
  return std::string(user_id) + "." + security::base64url_encode(mac_of(user_id, secret));
}

std::optional<std::string> unsubscribe_token_owner(std::string_view token,
                                                   std::string_view secret) {
  const auto dot = token.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view user_id = token.substr(0, dot);
  if (!is_uuid(user_id)) return std::nullopt;
  const auto mac = security::base64url_decode(token.substr(dot + 1));
  // The constant-time comparison keeps timing from revealing how many leading bytes matched.
  if (!mac || !security::equal_constant_time(*mac, mac_of(user_id, secret))) return std::nullopt;
  return std::string(user_id);
}

}  // namespace fernholt::functions
