/*
 * Gives the backend a migrated database and its connection pool. It uses either the server URL
 * from the settings or a cluster started inside the data directory, and it logs that cluster's
 * notices. Migrations run over a connection of their own, and the pool is opened only after they
 * have succeeded.
 */
#include "app/database.h"

#include <vector>

#include "db/connection.h"
#include "db/migrations.h"
#include "http/log.h"

namespace fernholt::app {
namespace {

result<nothing> migrate(const std::string& conninfo, const std::string& folder) {
  // This connection serves only the migrations; the requests use the pool, which is opened later.
  db::connection conn(PQconnectdb(conninfo.c_str()));
  if (!conn.healthy()) {
    return error{std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn.native())};
  }
  const result<std::vector<std::string>> applied = db::apply_migrations(conn, folder);
  if (!applied) {
    return applied.failure();
  }
  // Only the migrations applied on this run are named, so a start with nothing new logs nothing
  // here.
  for (const std::string& name : applied.value()) {
    http::log_line("fernholt-backend: applied the migration " + name);
  }
  return nothing{};
}

}  // namespace

result<database> open_database(const config::settings& settings) {
  database opened;
  if (settings.database_url) {
    opened.conninfo = *settings.database_url;
  } else {
    result<std::unique_ptr<db::cluster>> started = db::cluster::start(settings.data_dir);
    if (!started) {
      return started.failure();
    }
    opened.cluster = std::move(started).value();
    opened.conninfo = opened.cluster->conninfo();
    for (const std::string& notice : opened.cluster->notices()) {
      http::log_line("fernholt-backend: " + notice);
    }
  }
  // A failed migration returns before any pool connection is opened.
  if (const result<nothing> migrated = migrate(opened.conninfo, settings.migrations_dir);
      !migrated) {
    return migrated.failure();
  }
  db::db_result<std::unique_ptr<db::pool>> pool =
      db::pool::open(opened.conninfo, settings.database_connections);
  if (!pool) {
    return error{"cannot open the database connections: " + pool.failure().message};
  }
  opened.pool = std::move(pool).value();
  return opened;
}

}  // namespace fernholt::app
