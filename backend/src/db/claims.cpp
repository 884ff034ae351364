#include "db/claims.h"

#include <array>
#include <string_view>

namespace fernholt::db {

bool is_request_role(std::string_view role) {
  static constexpr std::array<std::string_view, 3> roles = {"anon", "authenticated",
                                                            "service_role"};
  for (auto known : roles) {
    if (role == known) return true;
  }
  return false;
}

db_error refused_role(const caller& who) {
  return db_error{"42501", "role \"" + who.role + "\" may not make requests", "", ""};
}

std::string claims_text(const caller& who) {
  return who.claims.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

db_result<nothing> as_caller(connection& conn, const caller& who,
                             const std::function<db_result<nothing>(connection&)>& work) {
  if (!is_request_role(who.role)) return refused_role(who);
  // One round trip opens the transaction and takes on the caller; the role was checked against
  // a fixed list above and both values are quoted by libpq.
  auto set_up = conn.exec_script("BEGIN; SELECT set_config('role', " + conn.literal(who.role) +
                                 ", true), set_config('request.jwt.claims', " +
                                 conn.literal(claims_text(who)) + ", true)");
  if (!set_up) {
    conn.exec("ROLLBACK");
    return set_up.failure();
  }
  auto done = work(conn);
  if (!done) {
    conn.exec("ROLLBACK");
    return done;
  }
  auto committed = conn.exec("COMMIT");
  if (!committed) {
    conn.exec("ROLLBACK");
    return committed.failure();
  }
  return nothing{};
}

}  // namespace fernholt::db
