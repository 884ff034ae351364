#include "functions/caller.h"

#include <algorithm>
#include <cctype>

#include "auth/bearer.h"
#include "auth/crypto.h"
#include "functions/reply.h"

namespace fernholt::functions {
namespace {

std::string string_claim(const nlohmann::json& claims, const char* name) {
  const auto found = claims.find(name);
  return found != claims.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool plain_host(std::string_view host) {
  return !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
}

}  // namespace

result<function_caller, api_error> read_function_caller(const http::request& incoming,
                                                        const auth::token_keys& keys) {
  const auto authorization = incoming.header("Authorization");
  const auto token = authorization ? auth::bearer_credential(*authorization) : std::nullopt;
  if (!token) return refusal(401, "Missing authorization header");

  // The two keys are known in full, so they are recognised by value.
  if (!keys.anon_key.empty() && auth::equal_constant_time(*token, keys.anon_key)) {
    return function_caller{db::caller{"anon", {{"role", "anon"}}}, {}, {}};
  }
  if (!keys.service_role_key.empty() && auth::equal_constant_time(*token, keys.service_role_key)) {
    return function_caller{db::caller{"service_role", {{"role", "service_role"}}}, {}, {}};
  }
  auto claims = auth::verify_token(*token, keys.secret);
  if (!claims) {
    return refusal(401, claims.error_message() == "JWT expired" ? "JWT expired" : "Invalid JWT");
  }
  const std::string role = string_claim(claims.value(), "role");
  if (role != "anon" && role != "authenticated" && role != "service_role") {
    return refusal(401, "Invalid JWT");
  }
  function_caller who{db::caller{role, claims.value()}, {}, {}};
  if (role == "authenticated") {
    who.user_id = string_claim(claims.value(), "sub");
    who.session_id = string_claim(claims.value(), "session_id");
    if (!who.is_user()) return refusal(401, "Invalid JWT");
  }
  return who;
}

std::string request_origin(const http::request& incoming, std::string_view site_url) {
  const auto host = incoming.header("Host");
  if (!host || !plain_host(*host)) return std::string(site_url);
  return "http://" + std::string(*host);
}

}  // namespace fernholt::functions
