// delete-account: {} → {success: true}. Removes the caller's stored files, every row of theirs
// and then the account itself (its sessions, and so every refresh token, go with it). Files go
// first, as the caller, while the account still exists: should anything fail, the account is
// still there and deleting it again finishes the job.
#include <map>

#include "db/transaction.h"
#include "functions/account_objects.h"
#include "functions/account_tables.h"
#include "functions/catalogue.h"
#include "functions/reply.h"

namespace fernholt::functions {
namespace {

result<nothing, api_error> remove_files(const invocation& call, const function_context& context) {
  auto objects = caller_objects(call, context);
  if (!objects) return objects.failure();
  std::map<std::string, std::vector<std::string>> paths_by_bucket;
  for (const storage::object_info& object : objects.value()) {
    paths_by_bucket[object.bucket].push_back(object.path);
  }
  for (const auto& [bucket, paths] : paths_by_bucket) {
    auto removed = context.storage.remove(call.caller, bucket, paths);
    if (!removed) return storage_failure("remove the caller's files", removed.failure());
  }
  return nothing{};
}

// Rows of every role's tables and the account in one transaction, as the backend's own role:
// some of these tables only the backend may change, and accounts live in the auth schema.
db::db_result<nothing> remove_rows(db::connection& conn, const std::string& user_id) {
  return db::in_transaction(conn, std::nullopt, [&](db::connection& tx) -> db::db_result<nothing> {
    const auto& tables = account_tables();
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
      if (auto removed = tx.exec(delete_rows_sql(*table), {user_id}); !removed) {
        return removed.failure();
      }
    }
    auto account = tx.exec("DELETE FROM auth.users WHERE id = $1::uuid", {user_id});
    if (!account) return account.failure();
    return nothing{};
  });
}

function_result run(const invocation& call, const function_context& context) {
  if (auto files = remove_files(call, context); !files) return files.failure();
  auto conn = context.database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());
  if (auto rows = remove_rows(*conn.value(), call.user_id); !rows) {
    return database_fault("delete the account", rows.failure());
  }
  return json_reply({{"success", true}});
}

}  // namespace

function_entry delete_account() { return {"delete-account", access::user, run}; }

}  // namespace fernholt::functions
