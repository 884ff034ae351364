/*
 * Works out the slice of rows a read returns and builds the single SQL statement for a GET or
 * HEAD. page_window merges the top level's offset and limit with the Range header under a row cap.
 * build_read resolves the query against the catalogue, writes the top level's columns, conditions
 * and order over the relation aliased `_0`, and wraps them in a CTE that final_select shapes into
 * the response row. A count, when asked for, reruns the same FROM and WHERE without the window.
 */
#include "rest/read_sql.h"

#include <algorithm>
#include <limits>

#include "rest/resolve.h"
#include "rest/select_sql.h"

namespace fernholt::rest {

namespace {

// Offsets and limits come from the request and may be as large as an int64 holds.
std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  // Caps at the int64 maximum instead of overflowing: an offset near the maximum plus a limit of
  // 10 gives the maximum itself.
  return a > std::numeric_limits<std::int64_t>::max() - b ? std::numeric_limits<std::int64_t>::max()
                                                          : a + b;
}

}  // namespace

page page_window(const table_query& query, const std::optional<row_range>& range,
                 std::int64_t max_rows) {
  // The rows wanted are [offset, end); the query's slice and the Range header both narrow them.
  std::int64_t offset = 0;
  std::optional<std::int64_t> end;
  const auto root = query.nodes.find("");
  if (root != query.nodes.end()) {
    offset = root->second.offset.value_or(0);
    if (root->second.limit) end = saturating_add(offset, *root->second.limit);
  }
  // With `offset=5&limit=10` the window is [5,15); a Range of `0-9` keeps offset max(5,0)=5 and
  // end min(15,10)=10, so 5 rows.
  if (range) {
    offset = std::max(offset, range->first);
    if (range->last) {
      const std::int64_t range_end = saturating_add(*range->last, 1);
      end = std::min(end.value_or(range_end), range_end);
    }
  }
  // An end at or before the offset gives 0 rows rather than a negative limit, and no end at all
  // means the cap.
  const std::int64_t wanted = end ? std::max<std::int64_t>(0, *end - offset) : max_rows;
  return page{offset, std::min(wanted, max_rows)};
}

result<statement, api_error> build_read(const catalogue& schema, const relation_info& relation,
                                        const table_query& query, const page& window, bool count,
                                        const statement_shape& shape) {
  auto planned = resolve_query(schema, query, source_of(relation));
  if (!planned) return planned.failure();
  parameters params;
  const level_sql top = select_writer(params).level(planned.value(), "_0");
  const std::string from = " FROM " + qualified(relation.name) + " AS \"_0\"" +
                           (top.conditions.empty() ? "" : " WHERE " + top.conditions);
  // With counting off, the total is a typed NULL, so the statement's row has the same shape either
  // way.
  const std::string total = count ? "(SELECT count(*)" + from + ")" : "NULL::bigint";
  std::string sql = "WITH pgrst_source AS (SELECT " + top.columns + from +
                    (top.order.empty() ? "" : " " + top.order) +
                    limit_clause(window.limit, window.offset) + ") " +
                    final_select(shape, total, "pgrst_source");
  return statement{std::move(sql), params.take()};
}

}  // namespace fernholt::rest
