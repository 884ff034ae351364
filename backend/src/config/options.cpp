#include "config/options.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>

#include "config/values.h"

namespace fernholt::config {

namespace {

using apply_function = std::function<result<nothing>(settings&, std::string_view)>;
using show_function = std::function<std::string(const settings&)>;

template <class Number>
apply_function count_into(Number settings::*field, std::size_t least, std::size_t most) {
  return [=](settings& target, std::string_view text) -> result<nothing> {
    const result<std::size_t> parsed = parse_count(text, least, most);
    if (!parsed) {
      return parsed.failure();
    }
    target.*field = static_cast<Number>(parsed.value());
    return nothing{};
  };
}

template <class Number>
show_function show_count(Number settings::*field) {
  return [=](const settings& defaults) { return std::to_string(defaults.*field); };
}

apply_function seconds_into(std::chrono::seconds settings::*field, std::size_t least,
                            std::size_t most) {
  return [=](settings& target, std::string_view text) -> result<nothing> {
    const result<std::size_t> parsed = parse_count(text, least, most);
    if (!parsed) {
      return parsed.failure();
    }
    target.*field = std::chrono::seconds(static_cast<std::chrono::seconds::rep>(parsed.value()));
    return nothing{};
  };
}

show_function show_seconds(std::chrono::seconds settings::*field) {
  return [=](const settings& defaults) { return std::to_string((defaults.*field).count()); };
}

apply_function switch_into(bool settings::*field) {
  return [=](settings& target, std::string_view text) -> result<nothing> {
    const result<bool> on = parse_switch(text);
    if (!on) {
      return on.failure();
    }
    target.*field = on.value();
    return nothing{};
  };
}

show_function show_switch(bool settings::*field) {
  return [=](const settings& defaults) { return std::string(defaults.*field ? "true" : "false"); };
}

apply_function text_into(std::string settings::*field) {
  return [=](settings& target, std::string_view text) -> result<nothing> {
    if (text.empty()) {
      return error{"expected a value"};
    }
    target.*field = std::string(text);
    return nothing{};
  };
}

show_function show_text(std::string settings::*field) {
  return [=](const settings& defaults) { return defaults.*field; };
}

show_function show_fixed(std::string text) {
  return [text = std::move(text)](const settings&) { return text; };
}

show_function show_list(std::vector<std::string> settings::*field, std::string when_empty) {
  return [=](const settings& defaults) {
    std::string shown;
    for (const std::string& item : defaults.*field) {
      shown += (shown.empty() ? "" : ",") + item;
    }
    return shown.empty() ? when_empty : shown;
  };
}

result<nothing> apply_cors_origins(settings& target, std::string_view text) {
  target.cors_origins.clear();
  for (const std::string& item : split_list(text)) {
    result<std::string> origin = parse_origin(item);
    if (!origin) {
      return origin.failure();
    }
    target.cors_origins.push_back(std::move(origin).value());
  }
  return nothing{};
}

result<nothing> apply_redirect_allow_list(settings& target, std::string_view text) {
  target.redirect_allow_list = split_list(text);
  return nothing{};
}

result<nothing> apply_listen_address(settings& target, std::string_view text) {
  result<std::string> address = parse_ip_address(text);
  if (!address) {
    return address.failure();
  }
  target.listen_address = std::move(address).value();
  return nothing{};
}

result<nothing> apply_database_url(settings& target, std::string_view text) {
  const std::string url(text);
  char* complaint = nullptr;
  PQconninfoOption* parsed = PQconninfoParse(url.c_str(), &complaint);
  if (parsed == nullptr) {
    // libpq's complaint names the faulty part, never the password.
    std::string message = complaint != nullptr ? complaint : "out of memory";
    PQfreemem(complaint);
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back())) != 0) {
      message.pop_back();
    }
    return error{"not a PostgreSQL connection address: " + message};
  }
  PQconninfoFree(parsed);
  target.database_url = url;
  return nothing{};
}

result<nothing> apply_site_url(settings& target, std::string_view text) {
  const result<std::string> origin = origin_of_http_url(text);
  if (!origin) {
    return origin.failure();
  }
  target.site_url = std::string(text);
  while (target.site_url.ends_with('/')) {
    target.site_url.pop_back();
  }
  return nothing{};
}

// As PostgREST's db-tx-end: every request commits; with the override a request may ask for its
// transaction to be rolled back instead (`Prefer: tx=rollback`), to try a write and see its answer.
result<nothing> apply_db_tx_end(settings& target, std::string_view text) {
  if (text == "commit") {
    target.tx_end_override = false;
  } else if (text == "commit-allow-override") {
    target.tx_end_override = true;
  } else {
    return error{"expected commit or commit-allow-override"};
  }
  return nothing{};
}

result<nothing> apply_weather_url(settings& target, std::string_view text) {
  if (!text.starts_with("http://") && !text.starts_with("https://")) {
    return error{"expected an http:// or https:// address"};
  }
  target.weather_url = std::string(text);
  return nothing{};
}

result<nothing> apply_smtp_url(settings& target, std::string_view text) {
  if (!text.starts_with("smtp://") && !text.starts_with("smtps://")) {
    return error{"expected an smtp:// or smtps:// address"};
  }
  target.smtp_url = std::string(text);
  return nothing{};
}

constexpr std::size_t most_threads = 1024;
constexpr std::size_t most_seconds = 10UL * 365 * 24 * 3600;
constexpr std::size_t most_per_period = 1'000'000;

std::vector<option> make_options() {
  return {
      {"listen-address", "IP address to listen on", apply_listen_address,
       [](const settings& defaults) { return defaults.listen_address; }},
      {"port", "TCP port (0 picks a free one; the listening line names it)",
       count_into(&settings::port, 0, 65535), show_count(&settings::port)},
      {"worker-threads",
       "threads that serve connections and answer their requests, and twice as many (at least 4) "
       "for lengthy ones",
       count_into(&settings::worker_threads, 1, most_threads),
       show_count(&settings::worker_threads)},
      {"database-connections", "PostgreSQL connections kept open",
       count_into(&settings::database_connections, 1, most_threads),
       show_count(&settings::database_connections)},
      {"max-header-bytes", "largest request head (request line and headers); larger gets 431",
       count_into(&settings::max_header_bytes, 1024, std::size_t{1} << 20),
       show_count(&settings::max_header_bytes)},
      {"max-body-bytes", "largest request body; larger gets 413",
       count_into(&settings::max_body_bytes, 0, std::size_t{1} << 32),
       show_count(&settings::max_body_bytes)},
      {"cors-origins", "comma-separated origins whose pages may call the backend",
       apply_cors_origins,
       show_fixed("the shell's origin, the development origin and the origin of --site-url")},
      {"data-dir", "folder for the managed PostgreSQL cluster, the secrets and the file store",
       text_into(&settings::data_dir), show_text(&settings::data_dir)},
      {"database-url",
       "an outside PostgreSQL server (postgresql://user@host/db) instead of the managed cluster",
       apply_database_url, show_fixed("none: the managed cluster in the data directory")},
      {"migrations-dir", "folder of the *.sql migrations applied at start",
       text_into(&settings::migrations_dir), show_text(&settings::migrations_dir)},
      {"page-dir", "the page's build, served at /", text_into(&settings::page_dir),
       show_text(&settings::page_dir)},
      {"log-file",
       "a file for the log besides standard error; requests are logged there only, and it is "
       "rotated by size",
       text_into(&settings::log_file), show_fixed("none: standard error only")},
      {"log-file-max-bytes", "size at which the log file is started afresh",
       count_into(&settings::log_file_max_bytes, 64 * 1024, std::size_t{1} << 32),
       show_count(&settings::log_file_max_bytes)},
      {"log-files-kept", "log files kept, the current one included (log, log.1, …)",
       count_into(&settings::log_files_kept, 1, 100), show_count(&settings::log_files_kept)},
      {"anon-key", "the public anonymous key (the same one the page is built with)",
       text_into(&settings::anon_key), show_text(&settings::anon_key)},
      {"site-url", "where the page is served: e-mail links open there; the fallback redirect",
       apply_site_url, show_text(&settings::site_url)},
      {"redirect-allow-list",
       "comma-separated addresses besides the site that sign-in may return to",
       apply_redirect_allow_list, show_list(&settings::redirect_allow_list, "none")},
      {"confirm-email", "sign-up waits for the e-mailed confirmation link",
       switch_into(&settings::confirm_email), show_switch(&settings::confirm_email)},
      {"access-token-lifetime", "seconds an access token stays valid",
       seconds_into(&settings::access_token_lifetime, 1, most_seconds),
       show_seconds(&settings::access_token_lifetime)},
      {"refresh-reuse-grace", "seconds a rotated refresh token may still be used (concurrent tabs)",
       seconds_into(&settings::refresh_reuse_grace, 0, most_seconds),
       show_seconds(&settings::refresh_reuse_grace)},
      {"sign-in-per-minute", "password sign-ins per client address and minute",
       count_into(&settings::sign_in_per_minute, 1, most_per_period),
       show_count(&settings::sign_in_per_minute)},
      {"sign-up-per-hour", "sign-ups per client address and hour",
       count_into(&settings::sign_up_per_hour, 1, most_per_period),
       show_count(&settings::sign_up_per_hour)},
      {"emails-per-hour", "e-mails per recipient and hour",
       count_into(&settings::emails_per_hour, 1, most_per_period),
       show_count(&settings::emails_per_hour)},
      {"smtp-url", "SMTP relay (smtp://user:password@host:port) for real delivery", apply_smtp_url,
       show_fixed("none: e-mails go to the outbox only")},
      {"db-tx-end",
       "how data requests end their transaction: commit, or commit-allow-override (a request may "
       "ask for a rollback with Prefer: tx=rollback)",
       apply_db_tx_end,
       [](const settings& defaults) {
         return std::string(defaults.tx_end_override ? "commit-allow-override" : "commit");
       }},
      {"storage-max-object-bytes",
       "largest object a storage upload may hold; larger gets 413 (a request body over "
       "--max-body-bytes is refused before it is read)",
       count_into(&settings::storage_max_object_bytes, 1, std::size_t{1} << 32),
       show_count(&settings::storage_max_object_bytes)},
      {"weather-url",
       "the forecast service the plant model's nightly run asks (an Open-Meteo forecast address)",
       apply_weather_url, show_text(&settings::weather_url)},
      {"nightly-model",
       "run the plant model for each user at their local night (off: only when the service role "
       "asks, as test runs do)",
       switch_into(&settings::nightly_model), show_switch(&settings::nightly_model)},
  };
}

}  // namespace

const std::vector<option>& options() {
  static const std::vector<option> table = make_options();
  return table;
}

std::string variable_name(std::string_view option_name) {
  std::string name = "FERNHOLT_BACKEND_";
  for (const char c : option_name) {
    name.push_back(c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return name;
}

}  // namespace fernholt::config
