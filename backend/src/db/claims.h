#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "db/connection.h"

namespace fernholt::db {

// Who a request acts as: one of the database roles "anon", "authenticated", "service_role", and
// the token's claims as auth.jwt() returns them (sub, role, session_id, email, exp, ...).
struct caller {
  std::string role;
  nlohmann::json claims = nlohmann::json::object();
};

// Runs `work` in one transaction as the caller: SET LOCAL ROLE and the request.jwt.claims
// setting (read by auth.uid(), auth.role(), auth.jwt()), so row-level security decides what the
// statements see. Commits when `work` succeeds, rolls back when it fails. A role outside the
// three is refused before anything runs.
db_result<nothing> as_caller(connection& conn, const caller& who,
                             const std::function<db_result<nothing>(connection&)>& work);

enum class access { read_write, read_only };

// Whether a role may make requests: one of the three above.
bool is_request_role(std::string_view role);
db_error refused_role(const caller& who);
// The claims as request.jwt.claims holds them.
std::string claims_text(const caller& who);

}  // namespace fernholt::db
