#pragma once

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

enum class access { read_write, read_only };

// Whether a role may make requests: one of the three above.
bool is_request_role(std::string_view role);
db_error refused_role(const caller& who);
// The claims as request.jwt.claims holds them.
std::string claims_text(const caller& who);

}  // namespace fernholt::db
