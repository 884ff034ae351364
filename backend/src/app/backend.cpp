#include "app/backend.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/data_dir.h"
#include "app/database.h"
#include "app/endpoints.h"
#include "app/secrets.h"
#include "app/signals.h"
#include "http/cors.h"
#include "http/log.h"
#include "http/loop.h"
#include "http/pipeline.h"
#include "http/server.h"
#include "jobs/archive_purge.h"
#include "jobs/nightly_model.h"
#include "jobs/periodic_task.h"
#include "jobs/weather.h"

namespace fernholt::app {

namespace {

constexpr std::chrono::seconds stop_grace{10};

int failed(const std::string& message) {
  http::log_line("fernholt-backend: " + message);
  return EXIT_FAILURE;
}

// The data directory, held by this process alone, and the keys kept in it.
struct owned_data_dir {
  data_dir_lock lock;
  security::token_keys keys;
};

result<owned_data_dir> take_data_dir(const config::settings& settings) {
  const bool managed = !settings.database_url;
  if (const result<nothing> prepared = prepare_data_dir(settings.data_dir, managed); !prepared) {
    return prepared.failure();
  }
  result<data_dir_lock> lock = data_dir_lock::take(settings.data_dir);
  if (!lock) {
    return lock.failure();
  }
  result<security::token_keys> keys = load_keys(settings.data_dir, settings.anon_key);
  if (!keys) {
    return keys.failure();
  }
  return owned_data_dir{std::move(lock).value(), std::move(keys).value()};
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

// Starts the server in front of the pipeline and says where it listens (tests and the shell
// wait for that line).
result<std::unique_ptr<http::server>> serve(const config::settings& settings,
                                            const http::pipeline& front,
                                            http::upgrade_routes upgrades) {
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
  if (serving) {
    std::printf("fernholt-backend listening on %s\n",
                listening_url(settings.listen_address, serving.value()->port()).c_str());
    std::fflush(stdout);
  }
  return serving;
}

// Specimens archived longer than the retention go, with their photos, at start and then daily.
jobs::periodic_task schedule_archive_purge(db::pool& database, storage::store& files) {
  const jobs::photo_remover remove_photos =
      [&files](const jobs::bucket_paths& photos) -> result<std::vector<std::string>> {
    const auto removed = files.remove(db::caller{"service_role"}, photos.bucket, photos.paths);
    if (!removed) return error{removed.failure().message};
    std::vector<std::string> paths;
    for (const storage::object_info& object : removed.value()) paths.push_back(object.path);
    return paths;
  };
  return jobs::periodic_task(std::chrono::hours(24), [&database, remove_photos] {
    jobs::run_archive_purge(database, remove_photos);
  });
}

// The plant model's nightly run looks every quarter hour for users whose local night has come,
// and writes the notifications whose quiet hours have ended. Switched off, the model runs only
// when the service role asks (`run-nightly-model`), so a test run at night sees no writes of its
// own making.
std::optional<jobs::periodic_task> schedule_nightly_model(const config::settings& settings,
                                                          db::pool& database,
                                                          jobs::weather_cache& weather) {
  if (!settings.nightly_model) return std::nullopt;
  return std::optional<jobs::periodic_task>(
      std::in_place, std::chrono::minutes(15), [&database, &weather] {
        const result<jobs::nightly_report> ran = jobs::run_nightly_model(database, weather, false);
        if (!ran) {
          http::log_line("fernholt-backend: " + ran.error_message());
        } else if (ran.value().users > 0 || ran.value().failed_users > 0 ||
                   ran.value().notifications_delivered > 0) {
          http::log_line("fernholt-backend: " + jobs::describe(ran.value()));
        }
      });
}

// Waits for SIGINT or SIGTERM, then stops in order: sockets close first, while the server's I/O
// threads still run to send their close frames; then requests drain, jobs end and the own
// cluster stops. Answers the exit status.
int serve_until_stopped(realtime::hub& live, http::server& server, jobs::periodic_task& purge,
                        std::optional<jobs::periodic_task>& nightly, database& data) {
  const int signal = wait_for_stop_signal();
  http::log_line(std::string("fernholt-backend: stopping (") +
                 (signal == SIGINT ? "SIGINT" : "SIGTERM") + ")");
  live.stop();
  const bool drained = server.stop(stop_grace);
  purge.stop();
  if (nightly) nightly->stop();
  int status = EXIT_SUCCESS;
  if (data.cluster) {
    if (const result<nothing> stopped = data.cluster->stop(); !stopped) {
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

}  // namespace

int run_backend(const config::settings& settings) {
  if (!settings.log_file.empty()) {
    if (const result<nothing> logging = http::log_to_file(
            settings.log_file, settings.log_file_max_bytes, settings.log_files_kept);
        !logging) {
      return failed(logging.error_message());
    }
  }
  const result<owned_data_dir> dir = take_data_dir(settings);
  if (!dir) {
    return failed(dir.error_message());
  }
  result<database> data = open_database(settings);
  if (!data) {
    return failed(data.error_message());
  }
  db::pool& pool = *data.value().pool;
  const security::token_keys& keys = dir.value().keys;

  storage::store files(storage::store_settings{std::filesystem::path(settings.data_dir) / "storage",
                                               settings.storage_max_object_bytes, keys.secret},
                       pool);
  db::caller_batches batches(
      pool, {http::after_current_events, http::when_ready, http::forget_descriptor});
  // Forecasts stay fresh for three hours, so a run on demand soon after another asks no more.
  jobs::weather_cache weather(
      jobs::forecast_service(settings.weather_url, std::chrono::seconds(20)),
      std::chrono::hours(3));
  http::router routes;
  http::upgrade_routes upgrades;
  const result<std::unique_ptr<realtime::hub>> live = add_endpoints(
      routes, upgrades,
      endpoint_parts{settings, pool, batches, keys, files, data.value().conninfo, weather});
  if (!live) {
    return failed(live.error_message());
  }
  const http::pipeline front(routes, http::cors_policy(settings.cors_origins));
  const result<std::unique_ptr<http::server>> server = serve(settings, front, std::move(upgrades));
  if (!server) {
    return failed(server.error_message());
  }
  jobs::periodic_task purge = schedule_archive_purge(pool, files);
  std::optional<jobs::periodic_task> nightly = schedule_nightly_model(settings, pool, weather);
  return serve_until_stopped(*live.value(), *server.value(), purge, nightly, data.value());
}

}  // namespace fernholt::app
