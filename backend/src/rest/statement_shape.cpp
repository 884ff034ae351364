/*
 * Assembles the closing one-row SELECT that counts the rows and has PostgreSQL aggregate them into
 * the response's JSON text.
 */
#include "rest/statement_shape.h"

namespace fernholt::rest {

std::string final_select(const statement_shape& shape, const std::string& total,
                         const std::string& rows, const std::string& inserted) {
  std::string body = "NULL::text";
  if (shape.body) {
    // `.*` names the whole row even when the select list has a column called `_pgrst_row`.
    std::string element = shape.scalar ? "_pgrst_row.pgrst_scalar" : "_pgrst_row.*";
    // Stripping nulls needs a JSON value per row; scalar rows keep their single value as it is.
    if (shape.strip_nulls && !shape.scalar) {
      element = "json_strip_nulls(row_to_json(_pgrst_row.*))";
    }
    // json_agg over no rows is NULL, so a single object then comes back NULL, while an array falls
    // back to '[]'.
    body = shape.single ? "(json_agg(" + element + ")->0)::text"
                        : "coalesce(json_agg(" + element + "), '[]')::text";
  }
  const std::string extra = inserted.empty() ? "" : ", " + inserted + " AS inserted";
  return "SELECT " + total + " AS total, count(*) AS page_total, " + body + " AS body" + extra +
         " FROM " + rows + " AS _pgrst_row";
}

}  // namespace fernholt::rest
