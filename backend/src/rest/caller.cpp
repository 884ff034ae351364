/*
 * Turns the identity check of a table or procedure request into a db::caller, mapping each refusal
 * reason to a 401 in PostgREST's error shape.
 */
#include "rest/caller.h"

#include "rest/errors.h"
#include "security/credentials.h"

namespace fernholt::rest {

api_error identity_refusal(security::identity_failure failure) {
  using security::identity_failure;
  switch (failure) {
    case identity_failure::not_bearer:
      return rest_error(401, "PGRST301", "Authorization header is not a bearer token");
    case identity_failure::expired:
      return rest_error(401, "PGRST303", "JWT expired");
    case identity_failure::no_role:
      return rest_error(401, "PGRST301", "JWT has no role");
    case identity_failure::refused_role:
      return rest_error(401, "PGRST301", "JWT role may not make requests");
    // Missing and malformed credentials fall through to the generic invalid-JWT refusal below.
    case identity_failure::missing:
    case identity_failure::malformed:
      break;
  }
  return rest_error(401, "PGRST301", "invalid JWT");
}

result<db::caller, api_error> request_caller(const http::request& incoming,
                                             const security::token_keys& keys) {
  auto who = security::identify_data_request(incoming, keys);
  if (!who) return identity_refusal(who.failure());
  // On success only the caller part of the identity is kept, moved out of the result.
  return std::move(who).value().caller;
}

}  // namespace fernholt::rest
