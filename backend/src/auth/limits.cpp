/*
 * Applies the configured request limits before sign-in, sign-up and e-mail sending. Each public
 * function obtains a decision from the security rate limiter and hands it to allowed. allowed
 * turns a database error into a database failure, a refusal into a rate_limited error carrying the
 * limiter's retry_after, and an allowance into nothing.
 */
#include "auth/limits.h"

#include <string>

#include "security/rate_limit.h"

namespace fernholt::auth {
namespace {

auth_result<nothing> allowed(const db::db_result<security::rate_decision>& decision,
                             const char* code, const char* message) {
  // A failed count is reported as a database failure rather than as allowed, so an unreachable
  // database never lets a request through unchecked.
  if (!decision) return database_failure("count requests", decision.failure());
  if (!decision.value().allowed) return rate_limited(code, message, decision.value().retry_after);
  return nothing{};
}

}  // namespace

auth_result<nothing> allow_sign_in(db::connection& conn, const config::settings& settings,
                                   std::string_view client_address) {
  // For sign-in, counting and its limits are left entirely to count_sign_in, which receives the
  // whole settings; the other two name their key and hourly allowance here.
  return allowed(security::count_sign_in(conn, settings, client_address), "over_request_rate_limit",
                 "Request rate limit reached");
}

auth_result<nothing> allow_sign_up(db::connection& conn, const config::settings& settings,
                                   std::string_view client_address) {
  return allowed(security::take_rate_token(conn, "sign_up:" + std::string(client_address),
                                           settings.sign_up_per_hour, std::chrono::hours(1)),
                 "over_request_rate_limit", "Request rate limit reached");
}

auth_result<nothing> allow_email(db::connection& conn, const config::settings& settings,
                                 std::string_view recipient) {
  return allowed(security::take_rate_token(conn, "email:" + std::string(recipient),
                                           settings.emails_per_hour, std::chrono::hours(1)),
                 "over_email_send_rate_limit", "Email rate limit exceeded");
}

}  // namespace fernholt::auth
