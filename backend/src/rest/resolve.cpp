/*
 * Checks a parsed table query against the catalogue and builds a level_plan tree from it: each
 * level holds its row source, one item_plan per select item, its resolved filters and its order.
 * The resolver walks the select list depth first, following relationships into embedded resources
 * and recording each level's dotted path as it goes. After the walk, check_paths reports any
 * filter or modifier node whose path was never reached. Plans keep pointers to the query's select
 * items and nodes, so the query must outlive every plan made from it.
 */
#include "rest/resolve.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rest/errors.h"
#include "rest/unknown_names.h"

namespace fernholt::rest {
namespace {

// Holds the catalogue and query by reference for one resolution. paths_ only grows, so check_paths
// means something only after the whole select list has gone through level.
class resolver {
 public:
  resolver(const catalogue& schema, const table_query& query) : schema_(schema), query_(query) {}

  // `items` read from `source`, with the filters and order the query gives for `path`.
  result<level_plan, api_error> level(const row_source& source,
                                      const std::vector<select_item>& items,
                                      const std::string& path) {
    // Recorded first so check_paths counts this level. The top level's empty path is always
    // recorded.
    paths_.push_back(path);
    level_plan made{source, {}, {}, {}, nullptr};
    std::vector<std::string> embedded_names;
    for (const auto& item : items) {
      item_plan entry;
      entry.item = &item;
      if (item.what == select_item::kind::embed) {
        // Two embeds of one name would be one key of the row's JSON twice; PostgreSQL refuses a
        // name used twice in one FROM the same way.
        if (!item.spread && std::find(embedded_names.begin(), embedded_names.end(),
                                      item.output_name()) != embedded_names.end()) {
          return rest_error(400, "42712",
                            "table name \"" + item.output_name() + "\" specified more than once");
        }
        // Spreads are pushed too. A plain embed after a spread with the same output name is
        // refused, but a spread after a plain embed is not checked.
        embedded_names.push_back(item.output_name());
        auto embedded = embed(source, item, path);
        if (!embedded) return embedded.failure();
        entry = std::move(embedded).value();
      } else if (item.what == select_item::kind::column) {
        entry.column = source.find_column(item.name);
        if (entry.column == nullptr) return unknown_column(source.name, item.name);
      }
      made.items.push_back(std::move(entry));
    }
    const auto node = query_.nodes.find(path);
    // Without a node for this path the level has no filters or order, and made.node stays null,
    // which the writer reads as no limit or offset.
    if (node == query_.nodes.end()) return made;
    made.node = &node->second;
    for (const auto& wanted : node->second.filters) {
      auto resolved = condition(source, wanted);
      if (!resolved) return resolved.failure();
      made.filters.push_back(std::move(resolved).value());
    }
    for (const auto& term : node->second.order) {
      const column_info* column = source.find_column(term.column);
      if (column == nullptr) return unknown_column(source.name, term.column);
      made.order.push_back({&term, column});
    }
    return made;
  }

  // PGRST108 when a filter or modifier names an embedded resource that no level resolved so far
  // has.
  [[nodiscard]] result<nothing, api_error> check_paths() const {
    // Reports only the first unresolved path in query_.nodes' order. The name is the last dotted
    // segment, so "writer.books" gives "books".
    for (const auto& [path, node] : query_.nodes) {
      if (std::find(paths_.begin(), paths_.end(), path) != paths_.end()) continue;
      const std::string name =
          path.substr(path.rfind('.') == std::string::npos ? 0 : path.rfind('.') + 1);
      return rest_error(400, "PGRST108",
                        "'" + name + "' is not an embedded resource in this request", {},
                        "Verify that '" + name + "' is included in the 'select' query parameter.");
    }
    return nothing{};
  }

 private:
  result<item_plan, api_error> embed(const row_source& parent, const select_item& item,
                                     const std::string& path) {
    // Rows of a function that are no table's have no foreign keys to follow.
    if (parent.relation.empty()) return unknown_relationship(parent.name, item.name, item.hint);
    // Failures from find_relationship are passed on unchanged.
    auto found = find_relationship(schema_, parent.relation, item.name, item.hint);
    if (!found) return found.failure();
    // A spread lifts the embedded row's columns into the parent row, so it needs at most one row
    // per parent.
    if (item.spread && !found.value().to_one) {
      return rest_error(400, "PGRST119",
                        "A spread operation on '" + item.name + "' is not possible",
                        "'" + parent.name + "' and '" + item.name +
                            "' do not form a many-to-one or one-to-one relationship");
    }
    const relation_info& target = *schema_.find_relation(found.value().target);
    // Output names are joined with dots from the top: an embed "writer" at the top gives "writer",
    // and "books" inside it gives "writer.books". These are the keys level and check_paths look up
    // in query_.nodes.
    const std::string child_path =
        path.empty() ? item.output_name() : path + "." + item.output_name();
    // The child's whole level, with its filters and order, is resolved before the parent's next
    // item, so errors come in the order the request names things.
    auto child = level(source_of(target), item.children, child_path);
    if (!child) return child.failure();
    return item_plan{&item, nullptr, std::move(found).value(), std::move(child).value()};
  }

  result<filter_plan, api_error> condition(const row_source& source, const filter& wanted) {
    filter_plan made{&wanted, nullptr, {}};
    // A plain condition resolves to one column. A logic group resolves each child against the same
    // source, recursing through nested groups, and the first failing child ends the resolution.
    if (wanted.what == filter::kind::condition) {
      made.column = source.find_column(wanted.column);
      if (made.column == nullptr) return unknown_column(source.name, wanted.column);
      return made;
    }
    for (const auto& child : wanted.children) {
      auto part = condition(source, child);
      if (!part) return part;
      made.children.push_back(std::move(part).value());
    }
    return made;
  }

  const catalogue& schema_;
  const table_query& query_;
  std::vector<std::string> paths_;  // the levels resolved, by path
};

}  // namespace

result<const relation_info*, api_error> resolve_relation(const catalogue& schema,
                                                         std::string_view name) {
  const relation_info* relation = schema.find_relation(name);
  if (relation == nullptr) return unknown_relation(name);
  return relation;
}

result<level_plan, api_error> resolve_query(const catalogue& schema, const table_query& query,
                                            const row_source& source) {
  resolver names(schema, query);
  // The top level's filters and order are the node stored under the empty path.
  auto root = names.level(source, query.select, "");
  if (!root) return root;
  auto paths = names.check_paths();
  if (!paths) return paths.failure();
  return root;
}

result<level_plan, api_error> resolve_conditions(const catalogue& schema, const table_query& query,
                                                 const row_source& source) {
  // With no select items nothing is embedded and only the empty-path node is read. check_paths is
  // not run, so nodes for embedded paths go unreported here.
  return resolver(schema, query).level(source, {}, "");
}

}  // namespace fernholt::rest
