/*
 * Brings a database up to date with a folder of migration files. apply_migrations reads the files,
 * quiets notices and takes a session advisory lock; apply_locked then creates the bookkeeping
 * table, reads what is recorded and hands each pending file to apply_one. That function wraps a
 * file's SQL and its record row in one transaction, so both land or neither does. run_script sends
 * text through PQexec and turns a failure into one message carrying PostgreSQL's fields.
 */
#include "db/migrations.h"

#include <libpq-fe.h>

#include <memory>

#include "db/migration_files.h"

namespace fernholt::db {

namespace {

// Any fixed number works as long as every backend uses the same one.
constexpr std::string_view lock_key = "4613782951";

constexpr std::string_view bookkeeping =
    "CREATE SCHEMA IF NOT EXISTS fernholt_meta;"
    "CREATE TABLE IF NOT EXISTS fernholt_meta.schema_migrations ("
    "  name text PRIMARY KEY,"
    "  checksum text NOT NULL,"
    "  applied_at timestamptz NOT NULL DEFAULT now())";

// An absent field comes back as an empty string, which the callers treat as not reported.
std::string field(const PGresult* outcome, int code) {
  const char* value = PQresultErrorField(outcome, code);
  return value == nullptr ? std::string() : std::string(value);
}

// Runs a whole script (several statements) through the simple query protocol.
result<nothing> run_script(connection& conn, std::string_view script) {
  const std::string text(script);
  const std::unique_ptr<PGresult, void (*)(PGresult*)> outcome(PQexec(conn.native(), text.c_str()),
                                                               PQclear);
  // A null result from PQexec is handled as a fatal error whose text comes from the connection.
  const ExecStatusType status = outcome ? PQresultStatus(outcome.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
    return nothing{};
  }
  if (!outcome) {
    return error{PQerrorMessage(conn.native())};
  }
  std::string message = field(outcome.get(), PG_DIAG_MESSAGE_PRIMARY);
  if (message.empty()) {
    message = PQerrorMessage(conn.native());
  }
  if (const std::string state = field(outcome.get(), PG_DIAG_SQLSTATE); !state.empty()) {
    message += " (SQLSTATE " + state + ")";
  }
  if (const std::string position = field(outcome.get(), PG_DIAG_STATEMENT_POSITION);
      !position.empty()) {
    message += " at line " + std::to_string(line_of_position(script, std::stoul(position)));
  }
  for (const auto& [code, label] :
       {std::pair{PG_DIAG_MESSAGE_DETAIL, "detail"}, std::pair{PG_DIAG_MESSAGE_HINT, "hint"},
        std::pair{PG_DIAG_CONTEXT, "context"}}) {
    if (const std::string extra = field(outcome.get(), code); !extra.empty()) {
      message += "; " + std::string(label) + ": " + extra;
    }
  }
  return error{message};
}

result<std::vector<recorded_migration>> recorded(connection& conn) {
  const db_result<rows> found =
      conn.exec("SELECT name, checksum FROM fernholt_meta.schema_migrations");
  if (!found) {
    return error{found.failure().message};
  }
  std::vector<recorded_migration> done;
  for (int row = 0; row < found.value().count(); ++row) {
    // value() would give "" for null, but both columns are declared non-null in the bookkeeping
    // table.
    done.push_back(
        {std::string(found.value().value(row, 0)), std::string(found.value().value(row, 1))});
  }
  return done;
}

result<nothing> apply_one(connection& conn, const migration& file) {
  if (const result<nothing> begun = run_script(conn, "BEGIN"); !begun) {
    return begun;
  }
  result<nothing> applied = run_script(conn, file.sql);
  if (applied) {
    const db_result<rows> noted =
        conn.exec("INSERT INTO fernholt_meta.schema_migrations (name, checksum) VALUES ($1, $2)",
                  {file.name, file.checksum});
    // The record is inserted inside the same transaction, so a failed insert or COMMIT also takes
    // the ROLLBACK path below.
    applied = noted ? run_script(conn, "COMMIT") : result<nothing>(error{noted.failure().message});
  }
  if (!applied) {
    (void)run_script(conn, "ROLLBACK");
    return error{"the migration " + file.name + " failed: " + applied.error_message()};
  }
  return nothing{};
}

result<std::vector<std::string>> apply_locked(connection& conn, std::vector<migration> available) {
  // Created only while holding the lock, so two backends starting together do not race on creating
  // the schema and table.
  if (const result<nothing> made = run_script(conn, bookkeeping); !made) {
    return error{"cannot record migrations: " + made.error_message()};
  }
  const result<std::vector<recorded_migration>> done = recorded(conn);
  if (!done) {
    return done.failure();
  }
  result<std::vector<migration>> pending = pending_migrations(std::move(available), done.value());
  if (!pending) {
    return pending.failure();
  }
  std::vector<std::string> applied;
  // Files run in name order and stop at the first failure; those applied before it stay committed,
  // though their names are not returned.
  for (const migration& file : pending.value()) {
    if (const result<nothing> one = apply_one(conn, file); !one) {
      return one.failure();
    }
    applied.push_back(file.name);
  }
  return applied;
}

}  // namespace

result<std::vector<std::string>> apply_migrations(connection& conn, const std::string& folder) {
  result<std::vector<migration>> available = read_migrations(folder);
  if (!available) {
    return available.failure();
  }
  // Notices such as "schema already exists, skipping" are not worth a log line at every start.
  if (const result<nothing> quiet = run_script(conn, "SET client_min_messages = warning"); !quiet) {
    return error{"cannot prepare the migrations: " + quiet.error_message()};
  }
  // pg_advisory_lock waits until any other holder releases the key, so a second backend blocks
  // here and then finds the first one's migrations already recorded.
  if (const result<nothing> locked =
          run_script(conn, "SELECT pg_advisory_lock(" + std::string(lock_key) + ")");
      !locked) {
    return error{"cannot take the migration lock: " + locked.error_message()};
  }
  // The lock is released whether or not applying succeeded; an unlock failure is ignored, as the
  // outcome is already decided.
  result<std::vector<std::string>> outcome = apply_locked(conn, std::move(available).value());
  (void)run_script(conn, "SELECT pg_advisory_unlock(" + std::string(lock_key) + ")");
  return outcome;
}

}  // namespace fernholt::db
