/*
 * Reads bucket rows under the caller's rights and turns each one into the client's Bucket JSON.
 * read_buckets checks any requested id, runs one query inside as_caller and gathers the rows, then
 * answers either the whole array or its single element.
 */
#include "storage/buckets.h"

#include "storage/paths.h"
#include "storage/transaction.h"

namespace fernholt::storage {
namespace {

// A null $1 makes the WHERE clause true for every row, so one statement serves both the list and
// the single-bucket lookup. The to_json(...)#>>'{}' pair turns a timestamp into its JSON text
// without the quotes.
constexpr std::string_view bucket_rows =
    "SELECT id, name, owner::text, public, file_size_limit, to_json(created_at)#>>'{}', "
    "to_json(updated_at)#>>'{}' FROM storage.buckets WHERE $1::text IS NULL OR id = $1 ORDER BY "
    "id";

// Column positions follow bucket_rows: 0 id, 1 name, 2 owner, 3 public, 4 limit, 5 and 6
// timestamps.
nlohmann::json bucket_of(const db::rows& rows, int row) {
  const auto limit = rows.get(row, 4);
  // "t" is how PostgreSQL writes a true boolean as text. A NULL limit becomes JSON null.
  // allowed_mime_types and type are always the same fixed values.
  return {{"id", std::string(rows.value(row, 0))},
          {"name", std::string(rows.value(row, 1))},
          {"owner", std::string(rows.value(row, 2))},
          {"public", rows.value(row, 3) == "t"},
          {"file_size_limit",
           limit ? nlohmann::json(std::stoll(std::string(*limit))) : nlohmann::json(nullptr)},
          {"allowed_mime_types", nullptr},
          {"type", "STANDARD"},
          {"created_at", std::string(rows.value(row, 5))},
          {"updated_at", std::string(rows.value(row, 6))}};
}

}  // namespace

storage_result<nlohmann::json> read_buckets(db::pool& database, const db::caller& who,
                                            const std::optional<std::string>& id) {
  if (id) {
    if (auto checked = check_bucket_id(*id); !checked) return checked.failure();
  }
  nlohmann::json found = nlohmann::json::array();
  const storage_result<nothing> done =
      as_caller(database, who, [&](db::connection& conn) -> storage_result<nothing> {
        const auto rows = conn.exec(bucket_rows, {id});
        if (!rows) return database_refusal(rows.failure());
        for (int i = 0; i < rows.value().count(); ++i) {
          found.push_back(bucket_of(rows.value(), i));
        }
        return nothing{};
      });
  if (!done) return done.failure();
  if (!id) return found;
  // With an id, an empty result is a 404 rather than an empty array.
  if (found.empty()) return storage_error{404, "not_found", "Bucket not found"};
  return found.front();
}

}  // namespace fernholt::storage
