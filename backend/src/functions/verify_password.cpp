// verify-password: {password} → {valid}, whether it is the caller's current password (asked
// before the page lets a signed-in person choose a new one).
#include "functions/arguments.h"
#include "functions/catalogue.h"
#include "functions/reply.h"
#include "security/passwords.h"
#include "security/rate_limit.h"

namespace fernholt::functions {
namespace {

function_result run(const invocation& call, const function_context& context) {
  auto password = required_text(call.body, "password");
  if (!password) return password.failure();
  auto conn = context.database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());

  // Guessing a password through here counts against the same limit as signing in with one.
  const auto attempt =
      security::count_sign_in(*conn.value(), context.settings, call.request.remote_address);
  if (!attempt) return database_fault("count requests", attempt.failure());
  if (!attempt.value().allowed) return refusal(429, "Request rate limit reached");
  // Accounts live in the auth schema, which only the backend's own role reads.
  auto found = (*conn.value())
                   .exec(
                       "SELECT coalesce(encrypted_password, '') FROM auth.users "
                       "WHERE id = $1::uuid",
                       {call.user_id});
  if (!found) return database_fault("read the password hash", found.failure());
  const bool valid = found.value().count() == 1 &&
                     security::password_matches(password.value(), found.value().value(0, 0));
  return json_reply({{"valid", valid}});
}

}  // namespace

function_entry verify_password() { return {"verify-password", access::user, run}; }

}  // namespace fernholt::functions
