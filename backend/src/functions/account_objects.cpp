/*
 * Lists the caller's stored objects across all non-public buckets. private_buckets reads the
 * bucket ids from storage.buckets on a borrowed pool connection. caller_objects then asks the
 * storage, as the caller, for the objects under the caller's user id in each bucket and joins the
 * results. Any database or storage failure ends the whole listing with that error.
 */
#include "functions/account_objects.h"

#include <string>

#include "functions/reply.h"

namespace fernholt::functions {
namespace {

result<std::vector<std::string>, api_error> private_buckets(db::pool& database) {
  auto conn = database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());
  // Ordering by id makes the joined list come out bucket by bucket in a stable order.
  auto found = (*conn.value()).exec("SELECT id FROM storage.buckets WHERE NOT public ORDER BY id");
  if (!found) return database_fault("list the buckets", found.failure());
  std::vector<std::string> buckets;
  for (int row = 0; row < found.value().count(); ++row) {
    buckets.emplace_back(found.value().value(row, 0));
  }
  return buckets;
}

}  // namespace

result<std::vector<storage::object_info>, api_error> caller_objects(
    const invocation& call, const function_context& context) {
  auto buckets = private_buckets(context.database);
  if (!buckets) return buckets.failure();
  std::vector<storage::object_info> objects;
  for (const std::string& bucket : buckets.value()) {
    auto found = context.storage.objects_under(call.caller, bucket, call.user_id);
    if (!found) return storage_failure("list the caller's objects", found.failure());
    for (storage::object_info& object : found.value()) objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace fernholt::functions
