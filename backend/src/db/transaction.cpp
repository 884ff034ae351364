#include "db/transaction.h"

#include <libpq-fe.h>

#include <string>

namespace fernholt::db {
namespace {

bool inside_transaction(const connection& conn) {
  const PGTransactionStatusType state = PQtransactionStatus(conn.native());
  return state == PQTRANS_INTRANS || state == PQTRANS_INERROR || state == PQTRANS_ACTIVE;
}

}  // namespace

db_result<transaction> transaction::begin(connection& conn, const std::optional<caller>& who,
                                          access mode) {
  if (who && !is_request_role(who->role)) return refused_role(*who);
  if (inside_transaction(conn)) {
    return db_error{"25001", "the connection is inside a transaction already", "", ""};
  }
  const std::string opening = mode == access::read_only ? "BEGIN READ ONLY" : "BEGIN";
  // With a caller, one round trip opens the transaction and takes on the caller; the role was
  // checked against a fixed list above and both values are quoted by libpq.
  auto begun =
      who ? conn.exec_script(opening + "; SELECT set_config('role', " + conn.literal(who->role) +
                             ", true), set_config('request.jwt.claims', " +
                             conn.literal(claims_text(*who)) + ", true)")
          : conn.exec(opening);
  transaction opened(conn);
  // A BEGIN that went through before taking on the caller failed is undone as `opened` ends.
  if (!begun) return begun.failure();
  return opened;
}

transaction::transaction(transaction&& other) noexcept
    : conn_(std::exchange(other.conn_, nullptr)) {}

transaction::~transaction() { roll_back(); }

db_result<nothing> transaction::commit() {
  auto committed = conn_->exec("COMMIT");
  if (!committed) {
    roll_back();
    return committed.failure();
  }
  conn_ = nullptr;
  return nothing{};
}

// The connection was outside any transaction when this one began, so whatever is open on it now
// is this transaction.
void transaction::roll_back() {
  if (conn_ == nullptr) return;
  connection* conn = std::exchange(conn_, nullptr);
  if (inside_transaction(*conn)) conn->exec("ROLLBACK");
}

}  // namespace fernholt::db
