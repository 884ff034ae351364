#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/result.h"

namespace fernholt::http {

// Writes one line to standard error, and to the log file when there is one, whole even when
// threads write at once. The log never carries query strings, bodies, keys, tokens or passwords:
// callers pass only what is safe.
void log_line(std::string_view text);

// Writes one access-log line: to the log file when there is one (only there: requests are most of
// a log, and standard error keeps what matters when the file has rotated it away), else to
// standard error.
void log_request(std::string_view text);

// From now on, the log file: `path`, started afresh as `path.1` (and older files one number up,
// `kept` files in all) once it would pass `max_bytes`. Called once, before the server starts.
result<nothing> log_to_file(const std::string& path, std::size_t max_bytes, std::size_t kept);

// The access-log line of one request: time, request id, method, path (without its query, with
// control and non-ASCII bytes escaped so a path cannot forge lines), status and duration.
std::string access_line(std::chrono::system_clock::time_point at, std::string_view request_id,
                        std::string_view method, std::string_view target, unsigned status,
                        std::chrono::microseconds duration);

}  // namespace fernholt::http
