// GET and PUT /auth/v1/user: the signed-in person's user object, and changes to the password
// and the user metadata.
#include "auth/bearer.h"
#include "auth/context.h"
#include "auth/email_address.h"
#include "auth/input.h"
#include "auth/reply.h"
#include "auth/sessions.h"
#include "auth/users.h"
#include "security/passwords.h"

namespace fernholt::auth {
namespace {

outcome read_user(const auth_context& context, const http::request& incoming) {
  auto who = read_bearer(incoming, context.keys);
  if (!who) return who.failure();
  auto leased = borrow(context);
  if (!leased) return leased.failure();
  auto user = session_user(*leased.value(), who.value().session_id, who.value().user_id);
  if (!user) return user.failure();
  return reply_json(incoming, 200, user.value());
}

// Sets a new password: refused when weak or the same as the current one. The other sessions end,
// so a password changed after a leak (or through a recovery link) locks out whoever else is in.
auth_result<nothing> change_password(db::connection& tx, const bearer& who,
                                     const std::string& password) {
  if (auto refused = check_new_password(password); !refused) return refused.failure();
  auto person = find_account_by_id(tx, who.user_id);
  if (!person) return person.failure();
  if (person.value() && security::password_matches(password, person.value()->encrypted_password)) {
    return auth_error{
        422, "same_password", "New password should be different from the old password.", {}, 0};
  }
  auto password_hash = security::hash_password(password);
  if (!password_hash) return internal_failure("hash password", password_hash.error_message());
  if (auto set = set_password_hash(tx, who.user_id, password_hash.value()); !set) {
    return set.failure();
  }
  return end_sessions(tx, who.user_id, who.session_id, sign_out_scope::others);
}

outcome update_user(const auth_context& context, const http::request& incoming) {
  auto who = read_bearer(incoming, context.keys);
  if (!who) return who.failure();
  auto body = json_body(incoming);
  if (!body) return body.failure();
  const auto password = body.value().find("password");
  const bool sets_password = password != body.value().end() && !password->is_null();
  if (sets_password &&
      (!password->is_string() || password->get_ref<const std::string&>().empty())) {
    return validation_failed("Password must be a non-empty string");
  }
  const bool sets_metadata = body.value().contains("data") && !body.value().at("data").is_null();
  auto metadata = read_metadata(body.value());
  if (!metadata) return metadata.failure();

  auto leased = borrow(context);
  if (!leased) return leased.failure();
  db::connection& conn = *leased.value();
  auto current = session_user(conn, who.value().session_id, who.value().user_id);
  if (!current) return current.failure();
  const std::string email = text_field(body.value(), "email");
  if (!email.empty() && normalise_email(email) != current.value().value("email", "")) {
    return auth_error{422,
                      "validation_failed",
                      "Changing the email address is not available on this server",
                      {},
                      0};
  }
  if (!text_field(body.value(), "phone").empty()) {
    return auth_error{
        422, "validation_failed", "Phone numbers are not available on this server", {}, 0};
  }

  auto updated = in_transaction(conn, [&](db::connection& tx) -> auth_result<nothing> {
    if (sets_password) {
      if (auto changed = change_password(tx, who.value(), password->get<std::string>()); !changed) {
        return changed.failure();
      }
    }
    if (sets_metadata) {
      auto merged = merge_user_metadata(tx, who.value().user_id, metadata.value());
      if (!merged) return merged.failure();
      if (!merged.value()) return validation_failed("User metadata is too large");
    }
    return nothing{};
  });
  if (!updated) return updated.failure();
  auto user = user_document(conn, who.value().user_id);
  if (!user) return user.failure();
  return reply_json(incoming, 200, user.value());
}

}  // namespace

void add_user(http::router& routes, const shared_context& context) {
  routes.add("GET", "/auth/v1/user", endpoint([context](const http::request& incoming) {
               return read_user(*context, incoming);
             }));
  routes.add("PUT", "/auth/v1/user", endpoint([context](const http::request& incoming) {
               return update_user(*context, incoming);
             }),
             http::always_lengthy);  // may hash a new password and send mail
}

}  // namespace fernholt::auth
