#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fernholt::rest {

// One step into a JSON value: `->key` gives JSON, `->>key` text.
struct json_step {
  std::string key;
  bool as_text = false;
};

// One entry of a `select` list: `*`, a column (`alias:column::cast`), or an embedded resource
// (`alias:target!hint!inner(children)`).
struct select_item {
  enum class kind { all_columns, column, embed };
  kind what = kind::column;
  std::string name;             // the column, or the embedded table or view
  std::string alias;            // empty: the name itself
  std::string cast;             // column only: a type from the cast table, as SQL text
  std::vector<json_step> path;  // column only: the keys followed into a JSON column
  std::string hint;     // embed only: a foreign key constraint or column naming the relationship
  bool inner = false;   // embed only: keep only rows that have a match
  bool spread = false;  // embed only (`...`): its columns join the parent's, for a to-one embed
  std::vector<select_item> children;

  // Without an alias, a JSON path is named by its last key.
  [[nodiscard]] const std::string& output_name() const {
    if (!alias.empty()) return alias;
    return path.empty() ? name : path.back().key;
  }
};

enum class filter_op {
  eq,
  neq,
  gt,
  gte,
  lt,
  lte,
  like,
  ilike,
  is,
  in,
  cs,
  cd,
  ov,
  match,
  imatch,
  isdistinct,
  fts,
  plfts,
  phfts,
  wfts,
  sl,
  sr,
  nxl,
  nxr,
  adj
};

// `op(any)` / `op(all)`: the operand is an array literal and the comparison holds for any or all of
// its elements.
enum class quantifier { none, any, all };

// A condition on one column, or an `and`/`or` of further filters.
struct filter {
  enum class kind { condition, all, any };
  kind what = kind::condition;
  bool negated = false;
  std::string column;
  filter_op op = filter_op::eq;
  quantifier quantified = quantifier::none;
  std::string language;  // full-text operators: the text search configuration, if named
  std::string value;     // the operand; for `is` one of null, not_null, true, false, unknown
  std::vector<std::string> values;  // `in`
  std::vector<filter> children;     // `and` / `or`
};

struct order_term {
  enum class nulls { unspecified, first, last };
  std::string column;
  std::vector<json_step> path;
  bool descending = false;
  nulls placement = nulls::unspecified;
};

// What narrows one level of the result: the top-level rows, or the rows of one embedded resource.
struct node_query {
  std::vector<filter> filters;  // every one must hold
  std::vector<order_term> order;
  std::optional<std::int64_t> limit;
  std::optional<std::int64_t> offset;
};

// The query string of a table request, parsed but not yet checked against the schema.
struct table_query {
  std::vector<select_item> select;  // `*` when the request names none
  bool select_given = false;
  // Keyed by the path of output names from the top ("" for the top level, "specimen",
  // "specimen.photos" ...).
  std::map<std::string, node_query> nodes;
  std::optional<std::vector<std::string>> columns;  // `columns=` of a write
  std::vector<std::string> on_conflict;
};

}  // namespace fernholt::rest
