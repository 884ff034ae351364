#include "app/backend.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/data_dir.h"
#include "app/health.h"
#include "app/page.h"
#include "app/secrets.h"
#include "app/signals.h"
#include "auth/routes.h"
#include "db/cluster.h"
#include "db/migrations.h"
#include "db/pool.h"
#include "functions/routes.h"
#include "http/cors.h"
#include "http/log.h"
#include "http/loop.h"
#include "http/pipeline.h"
#include "http/server.h"
#include "jobs/archive_purge.h"
#include "jobs/periodic_task.h"
#include "realtime/routes.h"
#include "rest/routes.h"
#include "storage/routes.h"
#include "storage/store.h"

namespace fernholt::app {

namespace {

constexpr std::chrono::seconds stop_grace{10};

int failed(const std::string& message) {
  http::log_line("fernholt-backend: " + message);
  return EXIT_FAILURE;
}

result<nothing> migrate(const std::string& conninfo, const std::string& folder) {
  db::connection conn(PQconnectdb(conninfo.c_str()));
  if (!conn.healthy()) {
    return error{std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn.native())};
  }
  const result<std::vector<std::string>> applied = db::apply_migrations(conn, folder);
  if (!applied) {
    return applied.failure();
  }
  for (const std::string& name : applied.value()) {
    http::log_line("fernholt-backend: applied the migration " + name);
  }
  return nothing{};
}

std::string listening_url(const std::string& address, unsigned short port) {
  const bool v6 = address.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

http::server_options server_options_of(const config::settings& settings) {
  http::server_options options;
  options.address = settings.listen_address;
  options.port = settings.port;
  options.worker_threads = settings.worker_threads;
  options.max_header_bytes = settings.max_header_bytes;
  options.max_body_bytes = settings.max_body_bytes;
  return options;
}

}  // namespace

int run_backend(const config::settings& settings) {
  const bool managed = !settings.database_url;
  if (const result<nothing> prepared = prepare_data_dir(settings.data_dir, managed); !prepared) {
    return failed(prepared.error_message());
  }
  const result<data_dir_lock> lock = data_dir_lock::take(settings.data_dir);
  if (!lock) {
    return failed(lock.error_message());
  }
  const result<security::token_keys> keys = load_keys(settings.data_dir, settings.anon_key);
  if (!keys) {
    return failed(keys.error_message());
  }

  std::unique_ptr<db::cluster> cluster;
  std::string conninfo;
  if (managed) {
    result<std::unique_ptr<db::cluster>> started = db::cluster::start(settings.data_dir);
    if (!started) {
      return failed(started.error_message());
    }
    cluster = std::move(started).value();
    conninfo = cluster->conninfo();
  } else {
    conninfo = *settings.database_url;
  }
  if (const result<nothing> migrated = migrate(conninfo, settings.migrations_dir); !migrated) {
    return failed(migrated.error_message());
  }
  db::db_result<std::unique_ptr<db::pool>> database =
      db::pool::open(conninfo, settings.database_connections);
  if (!database) {
    return failed("cannot open the database connections: " + database.failure().message);
  }

  http::router routes;
  storage::store files(
      storage::store_settings{std::filesystem::path(settings.data_dir) / "storage",
                              settings.storage_max_object_bytes, keys.value().secret},
      *database.value());
  db::caller_batches batches(
      *database.value(), {http::after_current_events, http::when_ready, http::forget_descriptor});
  add_health_route(routes, *database.value());
  auth::add_routes(routes, settings, *database.value(), batches, keys.value());
  rest::add_routes(routes, *database.value(), batches, keys.value());
  functions::add_routes(
      routes, functions::function_context{settings, *database.value(), keys.value().secret, files},
      keys.value());
  http::upgrade_routes upgrades;
  result<std::unique_ptr<realtime::hub>> live =
      realtime::add_routes(upgrades, *database.value(), keys.value(), conninfo);
  if (!live) {
    return failed(live.error_message());
  }
  storage::add_routes(routes, *database.value(), keys.value(), files);
  if (!std::filesystem::is_directory(settings.page_dir)) {
    http::log_line("fernholt-backend: no page build in " + settings.page_dir +
                   "; the site's addresses answer 404");
  }
  add_page_routes(routes, settings.page_dir);
  const http::pipeline front(routes, http::cors_policy(settings.cors_origins));

  result<std::unique_ptr<http::server>> serving = http::server::start(
      server_options_of(settings),
      http::server_handlers{
          [&front](http::request& incoming, std::string_view id) {
            return front.handle(incoming, id);
          },
          [&front](const http::request& incoming) { return front.lengthy(incoming); },
          [&front](const http::request& incoming, http::response& answer) {
            front.finish_refusal(incoming, answer);
          }},
      std::move(upgrades));
  if (!serving) {
    return failed(serving.error_message());
  }
  std::unique_ptr<http::server> server = std::move(serving).value();
  std::printf("fernholt-backend listening on %s\n",
              listening_url(settings.listen_address, server->port()).c_str());
  std::fflush(stdout);

  // Specimens archived longer than the retention go, with their photos, at start and then daily.
  const jobs::photo_remover remove_photos =
      [&files](const jobs::bucket_paths& photos) -> result<std::vector<std::string>> {
    const auto removed = files.remove(db::caller{"service_role"}, photos.bucket, photos.paths);
    if (!removed) return error{removed.failure().message};
    std::vector<std::string> paths;
    for (const storage::object_info& object : removed.value()) paths.push_back(object.path);
    return paths;
  };
  jobs::periodic_task archive_purge(std::chrono::hours(24), [&database, &remove_photos] {
    jobs::run_archive_purge(*database.value(), remove_photos);
  });

  const int signal = wait_for_stop_signal();
  http::log_line(std::string("fernholt-backend: stopping (") +
                 (signal == SIGINT ? "SIGINT" : "SIGTERM") + ")");
  // Sockets close first, while the server's I/O threads still run to send their close frames.
  live.value()->stop();
  const bool drained = server->stop(stop_grace);
  archive_purge.stop();
  int status = EXIT_SUCCESS;
  if (cluster) {
    if (const result<nothing> stopped = cluster->stop(); !stopped) {
      status = failed(stopped.error_message());
    }
  }
  if (!drained) {
    // Handlers still waiting on an outside database would hold the exit indefinitely.
    http::log_line("fernholt-backend: requests still running after the grace period were cut off");
    std::_Exit(status);
  }
  http::log_line("fernholt-backend: stopped");
  return status;
}

}  // namespace fernholt::app
