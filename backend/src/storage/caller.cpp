/*
 * Turns identity failures into the storage client's 401 errors and resolves who a storage request
 * acts as.
 */
#include "storage/caller.h"

#include "security/credentials.h"

namespace fernholt::storage {
namespace {

const char* refusal_text(security::identity_failure failure) {
  using security::identity_failure;
  switch (failure) {
    case identity_failure::not_bearer:
      return "Authorization header is not a bearer token";
    case identity_failure::expired:
      return "JWT expired";
    case identity_failure::no_role:
      return "JWT has no role";
    case identity_failure::refused_role:
      return "JWT role may not make requests";
    // missing and malformed share the generic text that follows the switch.
    case identity_failure::missing:
    case identity_failure::malformed:
      break;
  }
  return "invalid JWT";
}

}  // namespace

storage_error identity_refusal(security::identity_failure failure) {
  return storage_error{401, "InvalidJWT", refusal_text(failure)};
}

storage_result<db::caller> request_caller(const http::request& incoming,
                                          const security::token_keys& keys) {
  auto who = security::identify_data_request(incoming, keys);
  if (!who) return identity_refusal(who.failure());
  // Only the caller is kept from the identity; everything else it carries is dropped.
  return std::move(who).value().caller;
}

}  // namespace fernholt::storage
