/*
 * Turns a statement's final row into response parts. It reads the (total, page_total, body,
 * inserted) row, formats Content-Range and chooses 200, 206 or 416. It also builds JSON error and
 * data responses with their headers.
 */
#include "rest/answers.h"

#include <charconv>

#include "rest/errors.h"

namespace fernholt::rest {
namespace {

std::optional<std::int64_t> number(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::int64_t value = 0;
  // Unparsable text leaves the value at 0 instead of failing; only a missing field gives nullopt.
  std::from_chars(text->data(), text->data() + text->size(), value);
  return value;
}

}  // namespace

http::response error_response(const api_error& failure) {
  auto made = http::response::json(failure.status, failure.body);
  // A 401 response also carries the Bearer challenge header.
  if (failure.status == 401) made.headers.emplace("WWW-Authenticate", "Bearer");
  return made;
}

row_result read_row_result(const db::rows& rows) {
  row_result made;
  // With fewer than one row or fewer than three columns, the defaults stand: no total, page_total
  // 0 and no body.
  if (rows.count() < 1 || rows.columns() < 3) return made;
  made.total = number(rows.get(0, 0));
  made.page_total = number(rows.get(0, 1)).value_or(0);
  if (const auto body = rows.get(0, 2)) made.body = std::string(*body);
  if (rows.columns() > 3) made.inserted = number(rows.get(0, 3));
  return made;
}

std::string content_range(std::int64_t first, std::int64_t last,
                          std::optional<std::int64_t> total) {
  const bool shown = first <= last && total != std::optional<std::int64_t>(0);
  const std::string range =
      shown ? std::to_string(first) + "-" + std::to_string(last) : std::string("*");
  return range + "/" + (total ? std::to_string(*total) : std::string("*"));
}

read_status status_of_read(std::int64_t offset, std::int64_t page_total,
                           std::optional<std::int64_t> total) {
  if (!total) return {};
  // Example: offset 150 with a total of 100 gives 416. Offset 100 with a total of 100 is allowed
  // and, with page_total 0, gives 206.
  if (offset > *total) {
    return {416, rest_error(416, "PGRST103", "Requested range not satisfiable",
                            "An offset of " + std::to_string(offset) +
                                " was requested, but there are only " + std::to_string(*total) +
                                " rows.")};
  }
  return {page_total < *total ? 206u : 200u, std::nullopt};
}

api_error not_one_row(std::int64_t rows) {
  return rest_error(406, "PGRST116", "Cannot coerce the result to a single JSON object",
                    "The result contains " + std::to_string(rows) + " rows");
}

http::response rows_response(unsigned status, std::string body, bool single_object,
                             const std::string& range, const preferences& prefer) {
  auto made =
      http::response::text(status, std::move(body),
                           single_object ? "application/vnd.pgrst.object+json; charset=utf-8"
                                         : "application/json; charset=utf-8");
  made.headers.emplace("Content-Range", range);
  const std::string applied = prefer.applied();
  if (!applied.empty()) made.headers.emplace("Preference-Applied", applied);
  return made;
}

}  // namespace fernholt::rest
