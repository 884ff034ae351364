#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/connection.h"
#include "http/api_error.h"
#include "http/message.h"
#include "rest/preferences.h"

namespace fernholt::rest {

// The most rows one response carries, as a hosted project's `max-rows`.
constexpr std::int64_t max_rows = 1000;

http::response error_response(const api_error& failure);

// The row every row-returning statement ends with: (total, page_total, body), and for an upsert
// the rows of those that were inserted rather than merged into an existing row.
struct row_result {
  std::optional<std::int64_t> total;
  std::int64_t page_total = 0;
  std::optional<std::string> body;
  std::optional<std::int64_t> inserted;
};
row_result read_row_result(const db::rows& rows);

// `Content-Range` for rows first..last (last < first when there are none) of `total` (unknown:
// "*"): "0-9/100", "0-9/*", "*/100", "*/*".
std::string content_range(std::int64_t first, std::int64_t last, std::optional<std::int64_t> total);

// The status of a read: 200; with a known total, 206 for a part of it and 416 (PGRST103) for an
// offset past its end.
struct read_status {
  unsigned status = 200;
  std::optional<api_error> refused;
};
read_status status_of_read(std::int64_t offset, std::int64_t page_total,
                           std::optional<std::int64_t> total);

// PGRST116: one object was asked for (Accept: application/vnd.pgrst.object+json) but `rows` rows
// came back.
api_error not_one_row(std::int64_t rows);

// A JSON response with the headers every data response has.
http::response rows_response(unsigned status, std::string body, bool single_object,
                             const std::string& range, const preferences& prefer);

}  // namespace fernholt::rest
