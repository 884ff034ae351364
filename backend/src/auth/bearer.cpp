#include "auth/bearer.h"

#include "security/credentials.h"

namespace fernholt::auth {
namespace {

auth_error bad_jwt(std::string_view reason) {
  return auth_error{403,
                    "bad_jwt",
                    "invalid JWT: unable to parse or verify signature, " + std::string(reason),
                    {},
                    0};
}

constexpr std::string_view not_a_user = "the token is not a signed-in user's";

}  // namespace

auth_error identity_refusal(security::identity_failure failure) {
  using security::identity_failure;
  switch (failure) {
    case identity_failure::missing:
    case identity_failure::not_bearer:
      return auth_error{
          401, "no_authorization", "This endpoint requires a valid Bearer token", {}, 0};
    case identity_failure::expired:
      return bad_jwt("JWT expired");
    case identity_failure::no_role:
    case identity_failure::refused_role:
      return bad_jwt(not_a_user);
    case identity_failure::malformed:
      break;
  }
  return bad_jwt("invalid JWT");
}

auth_result<bearer> read_bearer(const http::request& incoming, const security::token_keys& keys) {
  auto who = security::identify_bearer(incoming, keys);
  if (!who) return identity_refusal(who.failure());
  if (!who.value().is_user()) return bad_jwt(not_a_user);
  return bearer{who.value().user_id, who.value().session_id};
}

}  // namespace fernholt::auth
