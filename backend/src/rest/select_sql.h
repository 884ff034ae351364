#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "http/api_error.h"
#include "rest/catalogue.h"
#include "rest/query.h"
#include "rest/sql_text.h"

namespace fernholt::rest {

// The rows one level of a query reads: a table or view, or the rows a function returns.
struct row_source {
  std::string name;  // as messages name it
  const std::vector<column_info>* columns = nullptr;
  std::string relation;  // the catalogue relation its embedded resources join to; empty: none

  [[nodiscard]] const column_info* find_column(std::string_view column) const;
};
row_source source_of(const relation_info& relation);

// One level of a SELECT: its output columns (embedded resources as correlated subqueries that
// build JSON), its conditions (filters, and `!inner` embeds as EXISTS), and its ORDER BY.
struct level_sql {
  std::string columns;
  std::string conditions;  // empty: none
  std::string order;       // empty: none; otherwise "ORDER BY ..."
};

// Writes the SQL of select lists, filters and orders, checking every name against the catalogue.
// `alias` is the SQL name the level's rows go by; embedded levels get fresh ones.
class select_writer {
 public:
  select_writer(const catalogue& schema, const table_query& query, parameters& params)
      : schema_(schema), query_(query), params_(params) {}

  result<level_sql, api_error> level(const row_source& source, const std::string& alias,
                                     const std::vector<select_item>& items,
                                     const std::string& path);

  // `WHERE`-ready text of one filter on the source.
  result<std::string, api_error> condition(const row_source& source, const std::string& alias,
                                           const filter& wanted);

  // PGRST108 when a filter or modifier names an embedded resource that no level built so far has.
  [[nodiscard]] result<nothing, api_error> check_paths() const;

 private:
  result<std::string, api_error> column_list(const row_source& source, const std::string& alias,
                                             const std::vector<select_item>& items,
                                             const std::string& path,
                                             std::vector<std::string>& inner_conditions);
  result<std::string, api_error> embedded(const row_source& parent, const std::string& alias,
                                          const select_item& item, const std::string& path,
                                          std::vector<std::string>& inner_conditions);
  result<std::string, api_error> comparison(const column_info& column, const std::string& lhs,
                                            const filter& wanted);
  result<std::string, api_error> order(const row_source& source, const std::string& alias,
                                       const node_query& node);
  std::string fresh_alias();

  const catalogue& schema_;
  const table_query& query_;
  parameters& params_;
  unsigned aliases_ = 1;            // "_0" is the top level's
  std::vector<std::string> paths_;  // the levels built, by path
};

// `LIMIT n OFFSET m` text for numbers the request gave (already validated as integers).
std::string limit_clause(std::optional<std::int64_t> limit, std::optional<std::int64_t> offset);

}  // namespace fernholt::rest
