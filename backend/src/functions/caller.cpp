/*
 * Turns a function call's bearer credential into an identity or a 401 refusal, and works out the
 * origin for addresses in replies. identity_refusal maps each identity failure to one of three
 * texts, and read_function_caller adds that an authenticated token must carry a user.
 * request_origin uses Host only when plain_host accepts it.
 */
#include "functions/caller.h"

#include <algorithm>
#include <cctype>

#include "functions/reply.h"
#include "security/credentials.h"

namespace fernholt::functions {
namespace {

bool plain_host(std::string_view host) {
  // Allows letters, digits, dots, dashes, colons and brackets only, at most 255 of them, so
  // "[::1]:8080" passes while a Host containing a slash or a space falls back to the site address.
  return !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
}

}  // namespace

api_error identity_refusal(security::identity_failure failure) {
  using security::identity_failure;
  switch (failure) {
    case identity_failure::missing:
    case identity_failure::not_bearer:
      return refusal(401, "Missing authorization header");
    case identity_failure::expired:
      return refusal(401, "JWT expired");
    case identity_failure::malformed:
    case identity_failure::no_role:
    case identity_failure::refused_role:
      // These cases break out of the switch to the shared "Invalid JWT" below.
      break;
  }
  return refusal(401, "Invalid JWT");
}

result<security::identity, api_error> read_function_caller(const http::request& incoming,
                                                           const security::token_keys& keys) {
  auto who = security::identify_bearer(incoming, keys);
  if (!who) return identity_refusal(who.failure());
  if (who.value().caller.role == "authenticated" && !who.value().is_user()) {
    return refusal(401, "Invalid JWT");
  }
  return std::move(who).value();
}

std::string request_origin(const http::request& incoming, std::string_view site_url) {
  const auto host = incoming.header("Host");
  if (!host || !plain_host(*host)) return std::string(site_url);
  return "http://" + std::string(*host);
}

}  // namespace fernholt::functions
