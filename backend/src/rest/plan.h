#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rest/catalogue.h"
#include "rest/query.h"

namespace fernholt::rest {

// The rows one level of a query reads: a table or view, or the rows a function returns.
struct row_source {
  std::string name;  // as messages name it
  const std::vector<column_info>* columns = nullptr;
  std::string relation;  // the catalogue relation its embedded resources join to; empty: none

  [[nodiscard]] const column_info* find_column(std::string_view column) const;
};
row_source source_of(const relation_info& relation);

// A request's query with its names resolved against the catalogue, level by level: each column
// the catalogue's own, each embedded resource with the relationship that joins it. SQL is printed
// from a plan and meets no name it would have to refuse. A plan points into the parsed query and
// the catalogue, which outlive it.
struct filter_plan {
  const filter* wanted = nullptr;       // the operator and its operands
  const column_info* column = nullptr;  // a condition's column
  std::vector<filter_plan> children;    // the parts of an `and` or `or`
};

struct order_plan {
  const order_term* term = nullptr;
  const column_info* column = nullptr;
};

struct item_plan;

// One level of a SELECT: the top-level rows, or the rows of one embedded resource.
struct level_plan {
  row_source source;
  std::vector<item_plan> items;
  std::vector<filter_plan> filters;  // every one must hold
  std::vector<order_plan> order;
  const node_query* node = nullptr;  // the level's slice, when the request narrows it
};

// One entry of a select list.
struct item_plan {
  const select_item* item = nullptr;
  const column_info* column = nullptr;  // a column
  relationship link;                    // an embedded resource: how it joins the level above
  level_plan embedded;                  // and its own rows
};

}  // namespace fernholt::rest
