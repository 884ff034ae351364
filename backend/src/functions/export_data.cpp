// export-data: {} → a zip archive (application/zip) of everything the caller's account keeps:
// the account, one JSON document per table of their rows, and every stored file unchanged. The
// layout is in export_layout.h. Rows are read as the caller, so the row rules apply as to any
// read of theirs; the account itself lives in the auth schema, which only the backend reads.
#include <chrono>

#include "db/transaction.h"
#include "functions/account_objects.h"
#include "functions/account_tables.h"
#include "functions/catalogue.h"
#include "functions/export_layout.h"
#include "functions/reply.h"
#include "functions/zip_archive.h"

namespace fernholt::functions {
namespace {

constexpr std::string_view account_document_sql =
    "SELECT jsonb_pretty(auth.user_document($1::uuid) || jsonb_build_object('sessions', "
    "  coalesce((SELECT jsonb_agg(jsonb_build_object("
    "             'id', s.id, 'user_agent', s.user_agent, 'ip', host(s.ip), "
    "             'created_at', auth.iso(s.created_at), "
    "             'refreshed_at', auth.iso(s.refreshed_at)) ORDER BY s.created_at, s.id) "
    "           FROM auth.sessions s WHERE s.user_id = $1::uuid), '[]'::jsonb)))";

// The account and its table rows; the connection goes back before any file is read.
result<std::vector<archive_entry>, api_error> database_entries(const invocation& call,
                                                               const function_context& context) {
  auto conn = context.database.acquire();
  if (!conn) return database_fault("borrow a connection", conn.failure());
  std::vector<archive_entry> entries;
  auto account = (*conn.value()).exec(account_document_sql, {call.user_id});
  if (!account) return database_fault("read the account", account.failure());
  if (!account.value().get(0, 0)) return refusal(404, "User not found");
  entries.push_back({std::string(account_entry), std::string(account.value().value(0, 0))});

  auto read = db::in_transaction(
      *conn.value(), call.caller, [&](db::connection& tx) -> db::db_result<nothing> {
        for (const account_table& table : account_tables()) {
          auto rows = tx.exec(rows_document_sql(table), {call.user_id});
          if (!rows) return rows.failure();
          entries.push_back({table_entry(table.name), std::string(rows.value().value(0, 0))});
        }
        return nothing{};
      });
  if (!read) return database_fault("read the account's rows", read.failure());
  return entries;
}

nlohmann::json object_description(const storage::object_info& object) {
  return {{"bucket", object.bucket},
          {"path", object.path},
          {"content_type", object.content_type},
          {"size", object.size},
          {"created_at", object.created_at},
          {"updated_at", object.updated_at}};
}

function_result run(const invocation& call, const function_context& context) {
  const auto now = std::chrono::system_clock::now();
  std::vector<archive_entry> entries;
  entries.push_back({std::string(readme_entry), export_readme(now)});
  auto stored_rows = database_entries(call, context);
  if (!stored_rows) return stored_rows.failure();
  for (archive_entry& entry : stored_rows.value()) entries.push_back(std::move(entry));

  auto objects = caller_objects(call, context);
  if (!objects) return objects.failure();
  nlohmann::json described = nlohmann::json::array();
  std::vector<archive_entry> files;
  for (const storage::object_info& object : objects.value()) {
    const storage::object_ref where{object.bucket, object.path};
    auto read = context.storage.read(call.caller, where);
    // A file removed since it was listed is simply no longer part of the account.
    if (!read && read.failure().status == 404) continue;
    if (!read) return storage_failure("read a stored file", read.failure());
    described.push_back(object_description(object));
    files.push_back({object_entry(where), std::move(read.value().body), false});
  }
  entries.push_back({std::string(objects_entry), described.dump(2) + "\n"});
  for (archive_entry& file : files) entries.push_back(std::move(file));

  auto archive = zip_archive(entries, now);
  if (!archive) return internal_fault("build the archive", archive.error_message());
  http::response reply = http::response::text(200, std::move(archive).value(), "application/zip");
  reply.headers.emplace("Content-Disposition",
                        "attachment; filename=\"" + export_file_name(now) + "\"");
  return reply;
}

}  // namespace

function_entry export_data() { return {"export-data", access::user, run}; }

}  // namespace fernholt::functions
