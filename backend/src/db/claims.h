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

// One statement as the caller in one round trip: opening the transaction, taking on the caller,
// the statement and the commit travel to the server together. For statements whose result needs
// no decision before the commit.
db_result<rows> as_caller(connection& conn, const caller& who, std::string_view sql,
                          std::span<const param> params, access mode = access::read_write);

}  // namespace fernholt::db
