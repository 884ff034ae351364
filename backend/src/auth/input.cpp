/*
 * Reads and checks request-body fields for the auth endpoints, turning each refusal into an
 * auth_error with the status and code the client expects. The e-mail is normalised. A new password
 * is checked for byte length, then for an embedded NUL, then against the weakness policy, and the
 * first failure is returned. Metadata must be a JSON object whose compact serialisation stays
 * within user_metadata_limit.
 */
#include "auth/input.h"

#include "auth/email_address.h"
#include "auth/password_policy.h"
#include "auth/reply.h"
#include "auth/users.h"
#include "security/passwords.h"

namespace fernholt::auth {

auth_result<std::string> read_email(const nlohmann::json& body) {
  auto email = normalise_email(text_field(body, "email"));
  if (!email) {
    return auth_error{
        400, "email_address_invalid", "Unable to validate email address: invalid format", {}, 0};
  }
  return std::move(*email);
}

auth_result<nothing> check_new_password(std::string_view password) {
  // The limit counts bytes, not characters, so 30 three-byte UTF-8 characters (90 bytes) are
  // refused here although the message speaks of characters.
  if (password.size() > security::password_max_bytes) {
    return auth_error{
        422, "validation_failed", "Password cannot be longer than 72 characters", {}, 0};
  }
  // A NUL inside the view is refused even when the length check passed, since a string_view may
  // hold one.
  if (password.find('\0') != std::string_view::npos) {
    return auth_error{422, "validation_failed", "Password cannot contain a null character", {}, 0};
  }
  auto weakness = weak_password_reasons(password);
  if (!weakness.reasons.empty()) {
    return weak_password(std::move(weakness.reasons), std::move(weakness.message));
  }
  return nothing{};
}

auth_result<nlohmann::json> read_metadata(const nlohmann::json& body) {
  const auto data = body.find("data");
  if (data == body.end() || data->is_null()) return nlohmann::json::object();
  if (!data->is_object()) return validation_failed("User metadata must be an object");
  // The size is that of the compact dump, so whitespace in the request body does not count against
  // the limit.
  if (data->dump().size() > user_metadata_limit) {
    return validation_failed("User metadata is too large");
  }
  return *data;
}

}  // namespace fernholt::auth
