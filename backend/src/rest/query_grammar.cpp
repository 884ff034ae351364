/*
 * Turns decoded query pairs into a table_query by routing each key. `select`, `columns` and
 * `on_conflict` fill top-level fields; any other key is split on dots into a level path and a last
 * part that picks order, limit, offset, an or/and tree, or else a column filter. Pairs are applied
 * in the order given, and the first failure ends the whole parse.
 */
#include "rest/query_grammar.h"

#include <string_view>

#include "rest/filter_grammar.h"
#include "rest/select_grammar.h"

namespace fernholt::rest {
namespace {

// `a..b` gives `a`, an empty part, `b`, and an empty key gives one empty part, so the result
// always has at least one element, which apply relies on for back().
std::vector<std::string> split_key(std::string_view key) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = key.find('.', start);
    parts.emplace_back(key.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// Joins the first `count` parts with dots; a count of 0 gives "", the key of the top level.
std::string join_path(const std::vector<std::string>& parts, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) path += '.';
    path += parts[i];
  }
  return path;
}

result<nothing, api_error> apply(table_query& into, const std::string& key,
                                 const std::string& value) {
  if (key == "select") {
    auto items = parse_select(value);
    if (!items) return items.failure();
    into.select = std::move(items).value();
    into.select_given = true;
    return nothing{};
  }
  if (key == "columns" || key == "on_conflict") {
    auto names = parse_name_list(key, value);
    if (!names) return names.failure();
    if (key == "columns") {
      into.columns = std::move(names).value();
    } else {
      into.on_conflict = std::move(names).value();
    }
    return nothing{};
  }
  // `specimen.photos.limit` gives the level `specimen.photos` and the last part `limit`; a plain
  // `name` gives the top level and a filter on `name`.
  const auto parts = split_key(key);
  const std::string& last = parts.back();
  if (last == "or" || last == "and") {
    // `not.or` negates the tree, and `specimen.not.and` does the same at the level `specimen`; the
    // `not` is dropped from the path.
    const bool negated = parts.size() >= 2 && parts[parts.size() - 2] == "not";
    const std::size_t path_length = parts.size() - (negated ? 2 : 1);
    auto tree = parse_logic(value, last == "or", negated);
    if (!tree) return tree.failure();
    into.nodes[join_path(parts, path_length)].filters.push_back(std::move(tree).value());
    return nothing{};
  }
  node_query& node = into.nodes[join_path(parts, parts.size() - 1)];
  // A repeated order, limit or offset replaces the earlier value, while filters accumulate and
  // must all hold.
  if (last == "order") {
    auto terms = parse_order(value);
    if (!terms) return terms.failure();
    node.order = std::move(terms).value();
  } else if (last == "limit" || last == "offset") {
    auto count = parse_count(last, value);
    if (!count) return count.failure();
    (last == "limit" ? node.limit : node.offset) = count.value();
  } else {
    // Any other last part is taken as the column; it cannot hold a dot, because dots separate the
    // levels.
    auto condition = parse_filter(last, value);
    if (!condition) return condition.failure();
    node.filters.push_back(std::move(condition).value());
  }
  return nothing{};
}

}  // namespace

result<table_query, api_error> parse_table_query(const query_pairs& query) {
  table_query parsed;
  for (const auto& [key, value] : query) {
    auto applied = apply(parsed, key, value);
    if (!applied) return applied.failure();
  }
  // Without a `select` key the top level reads every column, as `*` would.
  if (!parsed.select_given) {
    select_item all;
    all.what = select_item::kind::all_columns;
    parsed.select.push_back(all);
  }
  return parsed;
}

}  // namespace fernholt::rest
