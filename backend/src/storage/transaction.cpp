#include "storage/transaction.h"

#include "db/transaction.h"
#include "http/log.h"

namespace fernholt::storage {

storage_error internal_failure(std::string_view what) {
  http::log_line("fernholt-backend: storage: " + std::string(what));
  return storage_error{500, "internal", "Internal server error"};
}

storage_error database_refusal(const db::db_error& failure) {
  if (failure.sqlstate == "42501") {
    return storage_error{403, "Unauthorized", "The row rules do not allow this for the caller"};
  }
  if (failure.sqlstate == "23505") {
    return storage_error{409, "Duplicate", "The resource already exists"};
  }
  if (failure.sqlstate == "23503") {
    return storage_error{404, "not_found", "Bucket not found"};
  }
  if (failure.sqlstate.starts_with("08")) {
    http::log_line("fernholt-backend: storage: database unavailable: " + failure.message);
    return storage_error{503, "DatabaseError", "The database is not available"};
  }
  return internal_failure("database error " + failure.sqlstate + ": " + failure.message);
}

storage_result<nothing> as_caller(
    db::pool& database, const db::caller& who,
    const std::function<storage_result<nothing>(db::connection&)>& work) {
  db::db_result<db::lease> lease = database.acquire();
  if (!lease) return database_refusal(lease.failure());
  return db::in_transaction(*lease.value(), who, work, database_refusal);
}

}  // namespace fernholt::storage
