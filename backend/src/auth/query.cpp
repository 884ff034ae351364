#include "auth/query.h"

namespace fernholt::auth {

auth_result<db::rows> run(db::connection& conn, std::string_view during, std::string_view sql,
                          const std::vector<db::param>& params) {
  auto done = conn.exec(sql, params);
  if (!done) return database_failure(during, done.failure());
  return std::move(done).value();
}

auth_result<nothing> in_transaction(
    db::connection& conn, const std::function<auth_result<nothing>(db::connection&)>& work) {
  auto begun = run(conn, "begin", "BEGIN");
  if (!begun) return begun.failure();
  auto done = work(conn);
  if (!done) {
    conn.exec("ROLLBACK");
    return done;
  }
  auto committed = run(conn, "commit", "COMMIT");
  if (!committed) {
    conn.exec("ROLLBACK");
    return committed.failure();
  }
  return nothing{};
}

}  // namespace fernholt::auth
