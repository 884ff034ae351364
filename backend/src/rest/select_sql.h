#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rest/plan.h"
#include "rest/sql_text.h"

namespace fernholt::rest {

// One level of a SELECT: its output columns (embedded resources as correlated subqueries that
// build JSON), its conditions (filters, and `!inner` embeds as EXISTS), and its ORDER BY.
struct level_sql {
  std::string columns;
  std::string conditions;  // empty: none
  std::string order;       // empty: none; otherwise "ORDER BY ..."
};

// Prints the SQL of select lists, filters and orders from a plan, whose names are resolved
// already. `alias` is the SQL name the level's rows go by; embedded levels get fresh ones.
class select_writer {
 public:
  explicit select_writer(parameters& params) : params_(params) {}

  level_sql level(const level_plan& plan, const std::string& alias);

 private:
  // The level's output columns as (expression, name); a name is empty for `alias.*`, which
  // `each_column` spells out column by column instead.
  std::vector<std::pair<std::string, std::string>> outputs(
      const level_plan& plan, const std::string& alias, std::vector<std::string>& inner_conditions,
      bool each_column);
  // " FROM <embedded> WHERE <joined to the parent> AND <conditions>".
  std::string linked_rows(const item_plan& item, const std::string& alias,
                          const std::string& child_alias, const std::string& child_conditions);
  std::string embedded(const item_plan& item, const std::string& alias,
                       std::vector<std::string>& inner_conditions);
  void spread(const item_plan& item, const std::string& alias,
              std::vector<std::string>& inner_conditions,
              std::vector<std::pair<std::string, std::string>>& into);
  std::string condition(const filter_plan& wanted, const std::string& alias);
  std::string comparison(const column_info& column, const std::string& lhs, const filter& wanted);
  std::string full_text(const column_info& column, const std::string& lhs, const filter& wanted);
  std::string fresh_alias();

  parameters& params_;
  unsigned aliases_ = 1;  // "_0" is the top level's
};

// `LIMIT n OFFSET m` text for numbers the request gave (already validated as integers).
std::string limit_clause(std::optional<std::int64_t> limit, std::optional<std::int64_t> offset);

}  // namespace fernholt::rest
