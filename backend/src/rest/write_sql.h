#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "http/api_error.h"
#include "rest/catalogue.h"
#include "rest/preferences.h"
#include "rest/query.h"
#include "rest/sql_text.h"
#include "rest/statement_shape.h"

namespace fernholt::rest {

// A write's JSON body as the client sent it: the rows as one JSON array (a single object is
// wrapped) and the keys of each row. The text goes to PostgreSQL unchanged, as one bound value, so
// numbers keep every digit and arrays and objects convert by the column types.
struct body_rows {
  std::string json;
  std::vector<std::vector<std::string>> keys;
};

// POST. With `representation` the statements are one statement giving (total, page_total, body)
// for the inserted rows; otherwise one or more plain INSERTs whose affected counts add up.
//
// The inserted columns are `columns=` if given, else the keys of the rows (which must all match).
// Keys that a row lacks are NULL, or with `missing=default` the column's default: rows are then
// inserted in groups by the keys they have. An upsert (`resolution`) conflicts on `on_conflict`
// or the primary key; merging updates only the columns that were sent. Every statement of an
// upsert gives a row, (total, page_total, body, inserted), with or without `representation`:
// `inserted` tells the rows that are new from those merged or left alone.
result<std::vector<statement>, api_error> build_insert(const catalogue& schema,
                                                       const relation_info& relation,
                                                       const table_query& query,
                                                       const preferences& prefer,
                                                       const body_rows& body, bool representation,
                                                       const statement_shape& shape);

// PATCH with filters; `object` is the body, one JSON object, and `keys` its keys. Nullopt when
// there is nothing to set (no row changes).
result<std::optional<statement>, api_error> build_update(
    const catalogue& schema, const relation_info& relation, const table_query& query,
    const std::string& object, const std::vector<std::string>& keys, bool representation,
    const statement_shape& shape);

// DELETE with filters.
result<statement, api_error> build_delete(const catalogue& schema, const relation_info& relation,
                                          const table_query& query, bool representation,
                                          const statement_shape& shape);

}  // namespace fernholt::rest
