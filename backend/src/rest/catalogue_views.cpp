#include "rest/catalogue_views.h"

#include <map>
#include <optional>
#include <utility>

namespace fernholt::rest {
namespace {

using column_ref = std::pair<std::string, std::string>;  // (relation, column)

// Views may read views; a chain longer than this is a cycle, or not worth following.
constexpr int max_depth = 16;

class origins {
 public:
  explicit origins(const std::vector<view_column>& columns) {
    for (const auto& entry : columns) {
      read_from_[{entry.view, entry.column}] = {entry.source, entry.source_column};
    }
  }

  // The table column a relation's column finally comes from.
  [[nodiscard]] std::optional<column_ref> table_column(column_ref at) const {
    for (int depth = 0; depth < max_depth; ++depth) {
      const auto next = read_from_.find(at);
      if (next == read_from_.end()) return at;
      at = next->second;
    }
    return std::nullopt;
  }

  // The view's columns for `columns` of `table`, in their order, if it shows every one.
  [[nodiscard]] std::optional<std::vector<std::string>> shown(
      const relation_info& view, const std::string& table,
      const std::vector<std::string>& columns) const {
    std::vector<std::string> found;
    for (const auto& wanted : columns) {
      const column_info* match = nullptr;
      for (const auto& column : view.columns) {
        if (table_column({view.name, column.name}) == column_ref{table, wanted}) {
          match = &column;
          break;
        }
      }
      if (match == nullptr) return std::nullopt;
      found.push_back(match->name);
    }
    return found;
  }

 private:
  std::map<column_ref, column_ref> read_from_;
};

// A side of a key: the table itself with its columns, and every view showing all of them.
std::vector<std::pair<std::string, std::vector<std::string>>> stand_ins(
    const catalogue& schema, const origins& from, const std::string& table,
    const std::vector<std::string>& columns) {
  std::vector<std::pair<std::string, std::vector<std::string>>> sides{{table, columns}};
  for (const auto& [name, relation] : schema.relations) {
    if (!relation.is_view) continue;
    if (auto shown = from.shown(relation, table, columns)) sides.emplace_back(name, *shown);
  }
  return sides;
}

}  // namespace

void add_view_keys(catalogue& schema, const std::vector<view_column>& columns) {
  const origins from(columns);
  std::vector<foreign_key> added;
  for (const auto& key : schema.foreign_keys) {
    const auto near = stand_ins(schema, from, key.table, key.columns);
    const auto far = stand_ins(schema, from, key.referenced_table, key.referenced_columns);
    for (const auto& [table, table_columns] : near) {
      for (const auto& [referenced, referenced_columns] : far) {
        if (table == key.table && referenced == key.referenced_table) continue;
        added.push_back({key.name, table, table_columns, referenced, referenced_columns});
      }
    }
  }
  for (auto& key : added) schema.foreign_keys.push_back(std::move(key));
}

}  // namespace fernholt::rest
