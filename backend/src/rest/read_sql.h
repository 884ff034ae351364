#pragma once

#include <cstdint>
#include <optional>

#include "common/result.h"
#include "http/api_error.h"
#include "rest/catalogue.h"
#include "rest/preferences.h"
#include "rest/query.h"
#include "rest/sql_text.h"
#include "rest/statement_shape.h"

namespace fernholt::rest {

// The slice of the result a response carries.
struct page {
  std::int64_t offset = 0;
  std::int64_t limit = 0;
};

// The request's `limit`/`offset` narrowed by its Range header, and never more than `max_rows`.
page page_window(const table_query& query, const std::optional<row_range>& range,
                 std::int64_t max_rows);

// GET and HEAD on a table or view: one statement whose single row is (total, page_total, body);
// `count` adds the number of rows that match the filters, over the same snapshot.
result<statement, api_error> build_read(const catalogue& schema, const relation_info& relation,
                                        const table_query& query, const page& window, bool count,
                                        const statement_shape& shape);

}  // namespace fernholt::rest
