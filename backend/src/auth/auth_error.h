#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"

namespace fernholt::auth {

// An error of the auth endpoints in the client library's terms: the HTTP status, the error code
// it classifies by ("invalid_credentials", "weak_password", ...) and a message for people.
struct auth_error {
  unsigned status;
  std::string code;
  std::string message;
  std::vector<std::string> weak_password_reasons;  // only with "weak_password"
  long long retry_after = 0;                       // seconds; only with status 429
};

auth_error validation_failed(std::string message);
auth_error weak_password(std::vector<std::string> reasons, std::string message);
auth_error rate_limited(std::string code, std::string message, long long retry_after);

// A fault of ours: the cause goes to the log, the client gets a generic 500.
auth_error database_failure(std::string_view during, const db::db_error& cause);
auth_error internal_failure(std::string_view during, std::string_view cause);

}  // namespace fernholt::auth
