#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/result.h"

namespace fernholt::config {

// Two per core, at least four.
inline std::size_t default_concurrency() {
  return std::max<std::size_t>(4, 2 * std::thread::hardware_concurrency());
}

inline std::size_t core_count() {
  return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

// Everything the backend can be told, from the command line or the environment (--help lists
// each with its variable and default). Defaults suit the local stand-in at 127.0.0.1:54321.
struct settings {
  // Server
  std::string listen_address = "127.0.0.1";
  unsigned short port = 54321;
  // One event loop per core: reads and token refreshes never hold a loop while PostgreSQL works
  // (db::caller_batches), and fewer loops gather more of them per trip to the database (measured
  // by bench/backend on two cores: two loops beat four by a fifth on reads and refreshes).
  std::size_t worker_threads = core_count();
  std::size_t database_connections = default_concurrency();
  // The page reads a collection's model state and waterings by naming every plant's id in one
  // filter (`id=in.(...)`, 37 bytes an id), so a request line grows with the collection: 64 KiB
  // holds a collection of well over a thousand plants.
  std::size_t max_header_bytes = 64 * 1024;
  // Room for the largest picture a function accepts (20 MB) once it is base64 inside JSON.
  std::size_t max_body_bytes = 32 * 1024 * 1024;
  std::vector<std::string> cors_origins;  // the shell's origin and the browser's development origin

  // Storage of state
  std::string data_dir;                     // default $XDG_DATA_HOME/fernholt/backend
  std::optional<std::string> database_url;  // an outside PostgreSQL; none: the managed cluster
  std::string migrations_dir;               // default: the folder installed beside the binary
  std::string page_dir;                     // the page's build, served at the site origin
  std::string log_file;                     // none: standard error only
  // A log file holds a few megabytes of requests at most: requests are logged there alone, and
  // every other line goes to standard error as well.
  std::size_t log_file_max_bytes = 8 * 1024 * 1024;
  std::size_t log_files_kept = 3;

  // Keys
  std::string anon_key;  // public by design; the same value the page is built with

  // Auth
  std::string site_url = "http://127.0.0.1:54321";  // where e-mail links open; fallback redirect
  std::vector<std::string> redirect_allow_list;     // besides the site: allowed redirect addresses
  bool confirm_email = true;                        // sign-up waits for the e-mailed link
  std::chrono::seconds access_token_lifetime{3600};
  std::chrono::seconds refresh_reuse_grace{10};
  unsigned sign_in_per_minute = 30;     // per client address
  unsigned sign_up_per_hour = 30;       // per client address
  unsigned emails_per_hour = 30;        // per recipient
  std::optional<std::string> smtp_url;  // relay for real delivery; the outbox keeps every mail

  // Data requests
  bool tx_end_override = false;  // `Prefer: tx=rollback` is honoured

  // Storage
  // Below the request limit, so that an upload over it meets storage's own refusal.
  std::size_t storage_max_object_bytes = 20 * 1024 * 1024;  // larger uploads get 413

  // Plant model
  // The forecast service the nightly run asks once per place (Open-Meteo's forecast interface).
  std::string weather_url = "https://api.open-meteo.com/v1/forecast";
  bool nightly_model = true;  // the nightly run looks for users at local night
};

// Parses arguments and environment. "--help" yields the help text as the error with `help` set.
struct parse_outcome {
  std::optional<settings> parsed;
  std::string message;  // help text, or what is wrong
  bool help = false;
};
parse_outcome parse_settings(int argc, const char* const* argv);

}  // namespace fernholt::config
