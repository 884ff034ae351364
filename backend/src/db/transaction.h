#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "db/claims.h"
#include "db/connection.h"

namespace fernholt::db {

// An open transaction on a connection. It ends with commit(); left without one, however the scope
// is left (an error returned, an exception thrown), it rolls back, so a connection never goes back
// to the pool with a transaction still open.
class transaction {
 public:
  // Opens a transaction as the connection's own login role or, given a caller, as that caller:
  // SET LOCAL ROLE and the request.jwt.claims setting (read by auth.uid(), auth.role(),
  // auth.jwt()), so that row-level security decides what the statements see. A role outside the
  // request roles is refused before anything runs. So is a connection already inside a
  // transaction (25001), which is left as it was: BEGIN there would only warn, and the COMMIT
  // would end the outer transaction.
  static db_result<transaction> begin(connection& conn, const std::optional<caller>& who,
                                      access mode = access::read_write);

  transaction(transaction&& other) noexcept;
  transaction& operator=(transaction&&) = delete;
  transaction(const transaction&) = delete;
  transaction& operator=(const transaction&) = delete;
  ~transaction();

  // Ends the transaction; after a failed commit nothing of it remains either.
  db_result<nothing> commit();

 private:
  explicit transaction(connection& conn) : conn_(&conn) {}
  void roll_back();
  connection* conn_;  // null once ended
};

// Runs `work` on `conn` in one transaction, opened as transaction::begin opens it, and answers
// what the work answers, in the work's own result type: the transaction commits when the work
// succeeds; when the work fails it rolls back and the work's error comes back unchanged. Only a
// failure of the transaction itself (opening, committing) is the database's, and
// `database_failed` turns it into the work's error type.
template <class Work, class Failed>
auto in_transaction(connection& conn, const std::optional<caller>& who, Work&& work,
                    Failed&& database_failed) -> std::invoke_result_t<Work&, connection&> {
  using outcome = std::invoke_result_t<Work&, connection&>;
  auto opened = transaction::begin(conn, who);
  if (!opened) return outcome(database_failed(opened.failure()));
  outcome done = work(conn);
  if (!done) return done;
  if (auto committed = opened.value().commit(); !committed) {
    return outcome(database_failed(committed.failure()));
  }
  return done;
}

// The same for work whose errors are the database's own.
template <class Work>
auto in_transaction(connection& conn, const std::optional<caller>& who, Work&& work) {
  return in_transaction(conn, who, std::forward<Work>(work),
                        [](const db_error& failure) { return failure; });
}

}  // namespace fernholt::db
