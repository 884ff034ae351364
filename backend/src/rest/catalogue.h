#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/result.h"
#include "http/api_error.h"
#include "rest/call_body.h"

namespace fernholt::rest {

// What the REST layer knows about the exposed schema "public". Every identifier a request names is
// looked up here, and only the catalogue's own spelling and type texts reach the SQL.
struct column_info {
  std::string name;
  std::string type;        // the type as SQL text, schema-qualified where needed, without modifiers
  bool text_like = false;  // a string type: pattern matching needs no cast
};

struct relation_info {
  std::string name;
  bool is_view = false;
  std::vector<column_info> columns;
  std::vector<std::string> primary_key;
  std::vector<std::vector<std::string>> unique_keys;  // the primary key among them

  [[nodiscard]] const column_info* find_column(std::string_view column) const;
};

struct foreign_key {
  std::string name;
  std::string table;
  std::vector<std::string> columns;
  std::string referenced_table;
  std::vector<std::string> referenced_columns;
};

struct function_arg {
  std::string name;  // empty for an unnamed argument
  std::string type;
  bool has_default = false;
};

struct function_info {
  enum class result_kind { scalar, composite, none };
  std::string name;
  std::vector<function_arg> args;  // the input arguments, in order
  result_kind returns = result_kind::scalar;
  bool returns_set = false;
  std::string return_type;
  std::vector<column_info> result_columns;  // composite results
  std::string result_relation;  // the table or view of "public" whose rows it returns, if any
  char volatility = 'v';        // 'v'olatile, 's'table, 'i'mmutable

  [[nodiscard]] bool read_only() const { return volatility != 'v'; }
};

struct catalogue {
  std::map<std::string, relation_info, std::less<>> relations;
  std::vector<foreign_key> foreign_keys;
  std::multimap<std::string, function_info, std::less<>> functions;
  std::chrono::steady_clock::time_point loaded_at{};
  unsigned long generation = 0;

  [[nodiscard]] const relation_info* find_relation(std::string_view name) const;
};

// How an embedded resource joins its parent: through one foreign key in either direction, or
// many-to-many through a join table whose keys point at both.
struct relationship {
  enum class kind { many_to_one, one_to_many, one_to_one, many_to_many };
  kind cardinality = kind::many_to_one;
  const foreign_key* key = nullptr;  // many-to-many: the join table's key to the parent
  std::string target;                // the table or view embedded
  bool to_one = false;
  // (parent column, embedded column); many-to-many: (parent column, join table column).
  std::vector<std::pair<std::string, std::string>> joins;
  // Many-to-many only: the join table's key to the target, as (join table column, embedded
  // column).
  const foreign_key* far_key = nullptr;
  std::vector<std::pair<std::string, std::string>> far_joins;
};

// The one relationship `parent` has with what `target` names: a table or view, a foreign key
// constraint, or a foreign key column of the parent (which names the row it points to); narrowed
// by `hint` (a constraint name, a column of the key, or a join table). None is PGRST200, several
// PGRST201.
result<relationship, api_error> find_relationship(const catalogue& schema, std::string_view parent,
                                                  std::string_view target, std::string_view hint);

// The overload of `name` whose arguments the call names: every one it names is an argument, and
// every argument without a default is named. Failing that, for a POST, one whose single argument
// is unnamed and of the body's type (json or jsonb for a JSON body), which receives the whole body.
// With `single_object`, the one-json-argument form is asked for explicitly. None is PGRST202 (with
// the nearest overload or function name as a hint), several PGRST203.
struct function_match {
  const function_info* function = nullptr;
  bool whole_body = false;
};
result<function_match, api_error> find_function(const catalogue& schema, std::string_view name,
                                                const std::vector<std::string>& argument_names,
                                                bool single_object,
                                                call_body body = call_body::json);

}  // namespace fernholt::rest
