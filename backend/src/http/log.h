#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace fernholt::http {

// Writes one line to standard error, whole even when threads write at once. The log never
// carries query strings, bodies, keys, tokens or passwords: callers pass only what is safe.
void log_line(std::string_view text);

// The access-log line of one request: time, request id, method, path (without its query, with
// control and non-ASCII bytes escaped so a path cannot forge lines), status and duration.
std::string access_line(std::chrono::system_clock::time_point at, std::string_view request_id,
                        std::string_view method, std::string_view target, unsigned status,
                        std::chrono::microseconds duration);

}  // namespace fernholt::http
