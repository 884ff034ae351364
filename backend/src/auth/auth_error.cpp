#include "auth/auth_error.h"

#include <string>

#include "http/log.h"

namespace fernholt::auth {
namespace {

// Callers pass causes, never request values: no password, token or key reaches the log.
void log_failure(std::string_view during, std::string_view cause) {
  http::log_line("auth: " + std::string(during) + ": " + std::string(cause));
}

}  // namespace

auth_error validation_failed(std::string message) {
  return auth_error{400, "validation_failed", std::move(message), {}, 0};
}

auth_error weak_password(std::vector<std::string> reasons, std::string message) {
  return auth_error{422, "weak_password", std::move(message), std::move(reasons), 0};
}

auth_error rate_limited(std::string code, std::string message, long long retry_after) {
  return auth_error{429, std::move(code), std::move(message), {}, retry_after};
}

auth_error database_failure(std::string_view during, const db::db_error& cause) {
  // Only the code and the primary message: PostgreSQL's detail line can quote row values.
  log_failure(during, cause.sqlstate + " " + cause.message);
  return auth_error{500, "unexpected_failure", "Database error", {}, 0};
}

auth_error internal_failure(std::string_view during, std::string_view cause) {
  log_failure(during, cause);
  return auth_error{500, "unexpected_failure", "Unexpected failure", {}, 0};
}

}  // namespace fernholt::auth
