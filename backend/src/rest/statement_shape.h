#pragma once

#include <string>

namespace fernholt::rest {

// How the rows of a statement come back. Every statement that returns rows ends in one SELECT
// giving one row: `total` (the count over the filters, or NULL), `page_total` (the rows in the
// response) and `body` (the response's JSON, built by PostgreSQL so that numbers, booleans, JSON
// columns, arrays and timestamps have its JSON form).
struct statement_shape {
  bool body = true;          // false for HEAD: nothing to build
  bool single = false;       // one object instead of an array
  bool strip_nulls = false;  // leave out null members
  bool scalar = false;       // rows hold one value, `pgrst_scalar`, that stands for the row
};

// `SELECT <total> AS total, count(*) AS page_total, <body> AS body FROM <rows> AS _pgrst_row`,
// and `<inserted> AS inserted` after them when given (an upsert's newly inserted rows).
std::string final_select(const statement_shape& shape, const std::string& total,
                         const std::string& rows, const std::string& inserted = {});

}  // namespace fernholt::rest
