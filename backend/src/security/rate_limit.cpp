#include "security/rate_limit.h"

namespace fernholt::security {

rate_window current_window(long long now_seconds, long long window_seconds) {
  if (window_seconds <= 0) return {now_seconds, 1};
  // Floor division, so that times before the epoch still fall into the window that holds them.
  long long start = now_seconds / window_seconds * window_seconds;
  if (start > now_seconds) start -= window_seconds;
  return {start, start + window_seconds - now_seconds};
}

db::db_result<rate_decision> take_rate_token(db::connection& conn, std::string_view key,
                                             unsigned limit, std::chrono::seconds window) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  const rate_window current = current_window(now, window.count());
  // Past windows are dropped in the same statement: the key's own, and anything older than
  // the longest window (an hour) of any key, so the table holds only live counters.
  auto counted = conn.exec(
      "WITH expired AS (DELETE FROM auth.rate_limits WHERE (key = $1 AND window_start < "
      "to_timestamp($2::bigint)) OR window_start < now() - interval '2 hours') "
      "INSERT INTO auth.rate_limits (key, window_start, count) VALUES ($1, "
      "to_timestamp($2::bigint), 1) "
      "ON CONFLICT (key, window_start) DO UPDATE SET count = auth.rate_limits.count + 1 "
      "RETURNING count",
      {std::string(key), std::to_string(current.start)});
  if (!counted) return counted.failure();
  const long long count = std::stoll(std::string(counted.value().value(0, 0)));
  return rate_decision{count <= static_cast<long long>(limit), current.retry_after};
}

db::db_result<rate_decision> count_sign_in(db::connection& conn, const config::settings& settings,
                                           std::string_view client_address) {
  return take_rate_token(conn, "sign_in:" + std::string(client_address),
                         settings.sign_in_per_minute, std::chrono::minutes(1));
}

}  // namespace fernholt::security
