/*
 * Wraps database calls for the auth code so every database error becomes an auth_error through
 * database_failure, labelled with the work in progress.
 */
#include "auth/query.h"

#include "db/transaction.h"

namespace fernholt::auth {

auth_result<db::rows> run(db::connection& conn, std::string_view during, std::string_view sql,
                          const std::vector<db::param>& params) {
  // The error is labelled with `during` so the failure names the step that broke, such as "issue
  // link".
  auto done = conn.exec(sql, params);
  if (!done) return database_failure(during, done.failure());
  return std::move(done).value();
}

auth_result<nothing> in_transaction(
    db::connection& conn, const std::function<auth_result<nothing>(db::connection&)>& work) {
  // The second argument is left empty; the handler turns a db_error raised by the transaction
  // wrapper itself into a database failure labelled "transaction".
  return db::in_transaction(conn, std::nullopt, work, [](const db::db_error& failure) {
    return database_failure("transaction", failure);
  });
}

}  // namespace fernholt::auth
