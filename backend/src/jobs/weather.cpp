/*
 * Turns a place into a forecast request, fetches it over HTTP or HTTPS under one deadline, and
 * reshapes the JSON answer into the backend's list of hours. forecast_service chains
 * forecast_address, fetch_text and forecast_hours into a weather_source. weather_cache wraps any
 * source and keeps successful answers per rounded place under a mutex. fetch_text runs its own
 * io_context: split_address parses the URL, fetch resolves and connects (plain, or TLS with SNI
 * and host-name checks), and exchange sends one GET and reads one reply.
 */
#include "jobs/weather.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/version.hpp>
#include <cmath>
#include <cstdio>
#include <optional>

namespace fernholt::jobs {

namespace asio = boost::asio;
namespace beast = boost::beast;

// Rounds to two decimals, e.g. 52.5167, 13.3833 becomes 52.52, 13.38, so nearby users compare
// equal as cache keys through the defaulted operator<=>.
weather_place place_of(double latitude, double longitude) {
  return {std::round(latitude * 100) / 100, std::round(longitude * 100) / 100};
}

std::string forecast_address(std::string_view service, const weather_place& place) {
  char coordinates[64];
  // %.2f prints the same two decimals that place_of kept, so the request matches the cache key it
  // is stored under.
  std::snprintf(coordinates, sizeof coordinates, "latitude=%.2f&longitude=%.2f", place.latitude,
                place.longitude);
  std::string address(service);
  address += address.find('?') == std::string::npos ? '?' : '&';
  return address + coordinates +
         "&hourly=temperature_2m,relative_humidity_2m,precipitation,et0_fao_evapotranspiration"
         "&past_days=2&forecast_days=7&timezone=GMT";
}

namespace {

// Yields null, never an error, when a series is absent, not an array, shorter than the times, or
// holds a non-number at this index. One missing variable therefore empties only its own field in
// each hour.
nlohmann::json number_at(const nlohmann::json& hourly, const char* name, std::size_t index) {
  const auto series = hourly.find(name);
  if (series == hourly.end() || !series->is_array() || index >= series->size()) return nullptr;
  const nlohmann::json& value = (*series)[index];
  return value.is_number() ? value : nlohmann::json(nullptr);
}

}  // namespace

result<nlohmann::json> forecast_hours(const nlohmann::json& answer) {
  const auto hourly = answer.is_object() ? answer.find("hourly") : answer.end();
  // Both a non-object answer and a non-object "hourly" are rejected here, before any series is
  // read.
  if (!answer.is_object() || hourly == answer.end() || !hourly->is_object()) {
    return error{"the forecast has no hourly series"};
  }
  const auto times = hourly->find("time");
  if (times == hourly->end() || !times->is_array()) {
    return error{"the forecast has no hourly times"};
  }
  nlohmann::json hours = nlohmann::json::array();
  // The time series sets the row count; every other series is read at the same index, so the
  // series must be aligned hour for hour.
  for (std::size_t i = 0; i < times->size(); ++i) {
    const nlohmann::json& time = (*times)[i];
    // "YYYY-MM-DDTHH:MM" in UTC, as asked.
    if (!time.is_string() || time.get_ref<const std::string&>().size() != 16) continue;
    // Appending ":00Z" turns "YYYY-MM-DDTHH:MM" into a full ISO instant in UTC. That is valid only
    // because the request asked for timezone=GMT.
    hours.push_back({{"at", time.get<std::string>() + ":00Z"},
                     {"temperature", number_at(*hourly, "temperature_2m", i)},
                     {"humidity", number_at(*hourly, "relative_humidity_2m", i)},
                     {"precipitation", number_at(*hourly, "precipitation", i)},
                     {"et0", number_at(*hourly, "et0_fao_evapotranspiration", i)}});
  }
  // If times exist but none has the 16-character form, the result is an empty array, not an error.
  return hours;
}

namespace {

struct address_parts {
  bool secure = false;
  std::string host;
  std::string port;
  std::string target;
};

std::optional<address_parts> split_address(std::string_view address) {
  address_parts parts;
  if (address.starts_with("https://")) {
    parts.secure = true;
    address.remove_prefix(8);
  } else if (address.starts_with("http://")) {
    address.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  const std::size_t slash = address.find('/');
  const std::string_view authority = address.substr(0, slash);
  parts.target = slash == std::string_view::npos ? "/" : std::string(address.substr(slash));
  // A port is taken only from a colon with no ']' after it. So "host:8080" splits into host "host"
  // and port "8080", "[::1]:8080" keeps host "[::1]" with port "8080", and "[::1]" gets the
  // default port.
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    parts.host = std::string(authority.substr(0, colon));
    parts.port = std::string(authority.substr(colon + 1));
  } else {
    parts.host = std::string(authority);
    parts.port = parts.secure ? "443" : "80";
  }
  if (parts.host.empty() || parts.port.empty()) return std::nullopt;
  return parts;
}

// Works over a plain TCP stream or a TLS stream alike. It sends one HTTP/1.1 GET and reads one
// reply. redirect_error turns each failure into a message instead of an exception.
template <class Stream>
asio::awaitable<result<std::string>> exchange(Stream& stream, const address_parts& parts) {
  beast::http::request<beast::http::empty_body> ask{beast::http::verb::get, parts.target, 11};
  ask.set(beast::http::field::host, parts.host);
  ask.set(beast::http::field::user_agent, "fernholt-backend");
  ask.set(beast::http::field::accept, "application/json");
  beast::error_code failed;
  co_await beast::http::async_write(stream, ask, asio::redirect_error(asio::use_awaitable, failed));
  if (failed) co_return error{"cannot send the request: " + failed.message()};
  beast::flat_buffer buffer;
  beast::http::response_parser<beast::http::string_body> reply;
  // A body over 8 MiB fails the read and is reported as "no answer".
  reply.body_limit(8 * 1024 * 1024);
  co_await beast::http::async_read(stream, buffer, reply,
                                   asio::redirect_error(asio::use_awaitable, failed));
  if (failed) co_return error{"no answer: " + failed.message()};
  // Every status other than 200 is an error carrying its number, redirects included; they are not
  // followed.
  if (reply.get().result() != beast::http::status::ok) {
    co_return error{"answered " + std::to_string(reply.get().result_int())};
  }
  co_return std::move(reply.get().body());
}

asio::awaitable<result<std::string>> fetch(const address_parts& parts,
                                           std::chrono::seconds deadline) {
  const auto executor = co_await asio::this_coro::executor;
  asio::ip::tcp::resolver resolver(executor);
  beast::error_code failed;
  // The resolve runs before any stream timer is set; only the run_for bound in fetch_text limits
  // it.
  const auto endpoints = co_await resolver.async_resolve(
      parts.host, parts.port, asio::redirect_error(asio::use_awaitable, failed));
  if (failed) co_return error{"cannot find " + parts.host + ": " + failed.message()};
  if (!parts.secure) {
    beast::tcp_stream stream(executor);
    stream.expires_after(deadline);
    co_await stream.async_connect(endpoints, asio::redirect_error(asio::use_awaitable, failed));
    if (failed) co_return error{"cannot connect to " + parts.host + ": " + failed.message()};
    co_return co_await exchange(stream, parts);
  }
  // Builds a fresh TLS context for each fetch and checks the peer chain against the system's
  // default certificate paths.
  asio::ssl::context tls(asio::ssl::context::tls_client);
  tls.set_default_verify_paths();
  tls.set_verify_mode(asio::ssl::verify_peer);
  beast::ssl_stream<beast::tcp_stream> stream(executor, tls);
  // SSL_set_tlsext_host_name spelled out: the macro casts in C style.
  if (SSL_ctrl(stream.native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
               const_cast<char*>(parts.host.c_str())) == 0) {
    co_return error{"cannot name the host for TLS"};
  }
  // Also requires the certificate to name parts.host, on top of the chain check.
  stream.set_verify_callback(asio::ssl::host_name_verification(parts.host));
  // The timer sits on the lowest TCP layer, so one deadline covers connect, handshake, write and
  // read together.
  beast::get_lowest_layer(stream).expires_after(deadline);
  co_await beast::get_lowest_layer(stream).async_connect(
      endpoints, asio::redirect_error(asio::use_awaitable, failed));
  if (failed) co_return error{"cannot connect to " + parts.host + ": " + failed.message()};
  co_await stream.async_handshake(asio::ssl::stream_base::client,
                                  asio::redirect_error(asio::use_awaitable, failed));
  if (failed) co_return error{"TLS with " + parts.host + " failed: " + failed.message()};
  co_return co_await exchange(stream, parts);
}

}  // namespace

// Asynchronous underneath, on an io_context of its own, because only asynchronous operations
// honour a deadline: a service that accepts and then never answers must not hold the run.
result<std::string> fetch_text(const std::string& address, std::chrono::seconds deadline) {
  const std::optional<address_parts> parts = split_address(address);
  if (!parts) return error{"not an http or https address"};
  // Stays empty if the coroutine has not finished when run_for returns; that is how a timeout is
  // detected at 284.
  std::optional<result<std::string>> outcome;
  asio::io_context io;
  asio::co_spawn(
      io, [&]() -> asio::awaitable<void> { outcome.emplace(co_await fetch(*parts, deadline)); },
      [&](const std::exception_ptr& thrown) {
        // Only an escaping exception sets a generic error here; a normal finish has already
        // emplaced its own result.
        if (thrown) outcome.emplace(error{"the request failed"});
      });
  // The extra second lets the stream's own timer fire first and report which step timed out,
  // before the io_context is cut off.
  io.run_for(deadline + std::chrono::seconds(1));
  if (!outcome) return error{"no answer within " + std::to_string(deadline.count()) + " s"};
  return std::move(*outcome);
}

weather_source forecast_service(std::string service_address, std::chrono::seconds deadline) {
  // Captures the address and deadline by value, so the returned function can outlive its
  // arguments.
  return [service_address = std::move(service_address),
          deadline](const weather_place& place) -> result<nlohmann::json> {
    const result<std::string> text = fetch_text(forecast_address(service_address, place), deadline);
    if (!text) return text.failure();
    // Parses without exceptions; invalid text comes back as a discarded value.
    const auto answer = nlohmann::json::parse(text.value(), nullptr, false);
    if (answer.is_discarded()) return error{"the forecast is not JSON"};
    return forecast_hours(answer);
  };
}

weather_cache::weather_cache(weather_source source, std::chrono::minutes fresh_for)
    : source_(std::move(source)), fresh_for_(fresh_for) {}

// Answers from memory while an entry is younger than fresh_for_, measured on the steady clock.
result<nlohmann::json> weather_cache::hours(const weather_place& place) {
  const auto now = std::chrono::steady_clock::now();
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    const auto kept = kept_.find(place);
    if (kept != kept_.end() && now - kept->second.first < fresh_for_) return kept->second.second;
  }
  // The lock is not held during the fetch, so a slow place does not block the others. Two callers
  // with the same stale place may both fetch; the later store wins.
  result<nlohmann::json> fetched = source_(place);
  if (fetched) {
    const std::lock_guard<std::mutex> hold(mutex_);
    // Stores the time taken before the fetch, so an entry's age counts from when it was asked for.
    // A failed fetch leaves any older entry in place.
    kept_[place] = {now, fetched.value()};
  }
  return fetched;
}

}  // namespace fernholt::jobs
