/*
 * Serves the client's list call for one folder level. list_folder validates the body (prefix,
 * search, sortBy, limit, offset) and refuses bad values with 400 before it touches the database.
 * It then runs the listing SQL under the caller's rights and turns each row into JSON with
 * relative names. The ORDER BY text comes only from order_of, and every user value travels as a
 * bind parameter.
 */
#include "storage/listing.h"

#include <array>
#include <utility>

#include "storage/paths.h"
#include "storage/transaction.h"

namespace fernholt::storage {
namespace {

constexpr long long default_limit = 100;

// Every validation error in this file is a 400 with the code InvalidRequest.
storage_error invalid(std::string message) {
  return storage_error{400, "InvalidRequest", std::move(message)};
}

// $1 bucket, $2 folder prefix ("" for the top), $3 its upper bound, $4 search, $5 limit,
// $6 offset. The order comes from a fixed list, never from the request's text.
std::string listing_sql(std::string_view order_by) {
  // Entries are names with the prefix cut off. The part before the first "/" is the entry name,
  // and a remaining "/" marks a folder. With prefix "docs/", the objects "docs/a.txt",
  // "docs/trip/b.png" and "docs/trip/c.png" give a file "a.txt" and a single folder row "trip",
  // which DISTINCT collapses and which has NULL id and timestamps. The range test on $2 and $3
  // limits rows to that prefix, and search is a case-insensitive prefix match on the relative
  // name.
  return "WITH entries AS (SELECT split_part(substr(o.name, length($2) + 1), '/', 1) AS name, "
         "strpos(substr(o.name, length($2) + 1), '/') > 0 AS folder, o.id, o.updated_at, "
         "o.created_at, o.last_accessed_at, o.metadata FROM storage.objects o WHERE o.bucket_id "
         "= $1 AND ($2 = '' OR (o.name >= $2 AND o.name < $3))), listed AS (SELECT DISTINCT "
         "name, NULL::uuid AS id, NULL::timestamptz AS updated_at, NULL::timestamptz AS "
         "created_at, NULL::timestamptz AS last_accessed_at, NULL::jsonb AS metadata FROM "
         "entries WHERE folder UNION ALL SELECT name, id, updated_at, created_at, "
         "last_accessed_at, metadata FROM entries WHERE NOT folder) SELECT name, id::text, "
         "to_json(updated_at)#>>'{}', to_json(created_at)#>>'{}', "
         "to_json(last_accessed_at)#>>'{}', metadata::text FROM listed WHERE "
         "starts_with(lower(name), lower($4)) ORDER BY " +
         std::string(order_by) + " LIMIT $5 OFFSET $6";
}

storage_result<std::string> order_of(const nlohmann::json& body) {
  static constexpr std::array<std::string_view, 4> columns = {"name", "created_at", "updated_at",
                                                              "last_accessed_at"};
  // Without sortBy the result is "name ASC, name ASC".
  std::string column = "name";
  std::string direction = "ASC";
  const auto sort = body.find("sortBy");
  if (sort != body.end() && !sort->is_null()) {
    if (!sort->is_object()) return invalid("sortBy must be an object");
    const std::string asked_column = sort->value("column", std::string("name"));
    const std::string asked_order = sort->value("order", std::string("asc"));
    bool known = false;
    // The column must be one of the four fixed names, so only text from this array ever reaches
    // the SQL.
    for (const std::string_view candidate : columns) known = known || asked_column == candidate;
    if (!known)
      return invalid("sortBy.column must be name, created_at, updated_at or last_accessed_at");
    if (asked_order != "asc" && asked_order != "desc") {
      return invalid("sortBy.order must be asc or desc");
    }
    column = asked_column;
    direction = asked_order == "desc" ? "DESC" : "ASC";
  }
  // name is added as a tie-breaker in the same direction. For example, {column: "created_at",
  // order: "desc"} gives "created_at DESC, name DESC". Folder rows have NULL timestamps, which
  // PostgreSQL sorts last when ascending and first when descending.
  return column + " " + direction + ", name " + direction;
}

storage_result<long long> count_of(const nlohmann::json& body, const char* name,
                                   long long fallback) {
  const auto found = body.find(name);
  // An absent or null field falls back to the default (100 for limit, 0 for offset).
  if (found == body.end() || found->is_null()) return fallback;
  // 2.5, -1 and "10" are all refused; only whole numbers of zero or more pass.
  if (!found->is_number_integer() || found->get<long long>() < 0) {
    return invalid(std::string(name) + " must be a whole number of at least 0");
  }
  return found->get<long long>();
}

}  // namespace

storage_result<nlohmann::json> list_folder(db::pool& database, const db::caller& who,
                                           const std::string& bucket, const nlohmann::json& body) {
  if (auto checked = check_bucket_id(bucket); !checked) return checked.failure();
  if (!body.is_object()) return invalid("The body must be a JSON object");
  const auto prefix_field = body.find("prefix");
  if (prefix_field != body.end() && !prefix_field->is_string() && !prefix_field->is_null()) {
    return invalid("prefix must be text");
  }
  // A null or absent prefix is treated the same as "", which is the top of the bucket.
  const std::string asked_prefix = prefix_field != body.end() && prefix_field->is_string()
                                       ? prefix_field->get<std::string>()
                                       : "";
  const storage_result<std::string> prefix = folder_prefix(asked_prefix);
  if (!prefix) return prefix.failure();
  const auto search_field = body.find("search");
  if (search_field != body.end() && !search_field->is_string() && !search_field->is_null()) {
    return invalid("search must be text");
  }
  const std::string search = search_field != body.end() && search_field->is_string()
                                 ? search_field->get<std::string>()
                                 : "";
  const auto order = order_of(body);
  if (!order) return order.failure();
  const auto limit = count_of(body, "limit", default_limit);
  if (!limit) return limit.failure();
  const auto offset = count_of(body, "offset", 0);
  if (!offset) return offset.failure();

  nlohmann::json listed = nlohmann::json::array();
  // With an empty prefix the SQL skips the range test ($2 = ''), so no upper bound is computed.
  const std::string upper = prefix.value().empty() ? "" : prefix_upper_bound(prefix.value());
  const storage_result<nothing> done =
      as_caller(database, who, [&](db::connection& conn) -> storage_result<nothing> {
        const auto rows =
            conn.exec(listing_sql(order.value()),
                      {bucket, prefix.value(), upper, search, std::to_string(limit.value()),
                       std::to_string(offset.value())});
        if (!rows) return database_refusal(rows.failure());
        const db::rows& found = rows.value();
        for (int i = 0; i < found.count(); ++i) {
          // A NULL column becomes JSON null; folder rows hit this case for id and every timestamp.
          const auto text = [&](int column) -> nlohmann::json {
            const auto value = found.get(i, column);
            return value ? nlohmann::json(std::string(*value)) : nlohmann::json(nullptr);
          };
          const auto metadata = found.get(i, 5);
          listed.push_back({{"name", std::string(found.value(i, 0))},
                            {"id", text(1)},
                            {"updated_at", text(2)},
                            {"created_at", text(3)},
                            {"last_accessed_at", text(4)},
                            {"metadata", metadata ? nlohmann::json::parse(*metadata)
                                                  : nlohmann::json(nullptr)}});
        }
        return nothing{};
      });
  if (!done) return done.failure();
  return listed;
}

}  // namespace fernholt::storage
