#include "db/claims.h"

#include <array>
#include <string_view>

namespace fernholt::db {
namespace {

bool is_request_role(std::string_view role) {
  static constexpr std::array<std::string_view, 3> roles = {"anon", "authenticated",
                                                            "service_role"};
  for (auto known : roles) {
    if (role == known) return true;
  }
  return false;
}

std::string claims_text(const caller& who) {
  return who.claims.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

db_result<nothing> as_caller(connection& conn, const caller& who,
                             const std::function<db_result<nothing>(connection&)>& work) {
  if (!is_request_role(who.role)) {
    return db_error{"42501", "role \"" + who.role + "\" may not make requests", "", ""};
  }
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

db_result<rows> as_caller(connection& conn, const caller& who, std::string_view sql,
                          std::span<const param> params, access mode) {
  if (!is_request_role(who.role)) {
    return db_error{"42501", "role \"" + who.role + "\" may not make requests", "", ""};
  }
  const std::array<param, 2> identity = {who.role, claims_text(who)};
  const std::array<batch_statement, 4> batch = {{
      {mode == access::read_only ? "BEGIN READ ONLY" : "BEGIN", {}},
      {"SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)", identity},
      {sql, params},
      {"COMMIT", {}},
  }};
  auto done = conn.exec_batch(batch);
  // A table changed under the prepared statement ("cached plan must not change result type"):
  // the batch has forgotten it and rolled back, so running it again prepares it afresh.
  if (!done && done.failure().sqlstate == "0A000") done = conn.exec_batch(batch);
  if (!done) return done.failure();
  return std::move(done.value()[2]);
}

}  // namespace fernholt::db
