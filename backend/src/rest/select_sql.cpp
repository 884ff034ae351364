#include "rest/select_sql.h"

#include <algorithm>

#include "rest/errors.h"

namespace fernholt::rest {
namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

std::string column_ref(const std::string& alias, std::string_view column) {
  return quote_identifier(alias) + "." + quote_identifier(column);
}

// In patterns `*` stands for `%`, which is awkward to write in a URL.
std::string like_pattern(std::string value) {
  std::replace(value.begin(), value.end(), '*', '%');
  return value;
}

std::string_view is_clause(std::string_view value) {
  if (value == "null") return " IS NULL";
  if (value == "not_null") return " IS NOT NULL";
  if (value == "true") return " IS TRUE";
  if (value == "false") return " IS FALSE";
  return " IS UNKNOWN";
}

std::string_view binary_operator(filter_op op) {
  switch (op) {
    case filter_op::eq:
      return " = ";
    case filter_op::neq:
      return " <> ";
    case filter_op::gt:
      return " > ";
    case filter_op::gte:
      return " >= ";
    case filter_op::lt:
      return " < ";
    case filter_op::lte:
      return " <= ";
    case filter_op::cs:
      return " @> ";
    case filter_op::cd:
      return " <@ ";
    case filter_op::ov:
      return " && ";
    case filter_op::isdistinct:
      return " IS DISTINCT FROM ";
    case filter_op::like:
      return " LIKE ";
    case filter_op::ilike:
      return " ILIKE ";
    case filter_op::match:
      return " ~ ";
    case filter_op::imatch:
      return " ~* ";
    case filter_op::is:
    case filter_op::in:
      break;
  }
  return {};
}

}  // namespace

const column_info* row_source::find_column(std::string_view column) const {
  for (const auto& known : *columns) {
    if (known.name == column) return &known;
  }
  return nullptr;
}

row_source source_of(const relation_info& relation) {
  return row_source{relation.name, &relation.columns, relation.name};
}

std::string limit_clause(std::optional<std::int64_t> limit, std::optional<std::int64_t> offset) {
  std::string out;
  if (limit) out += " LIMIT " + std::to_string(*limit);
  if (offset && *offset > 0) out += " OFFSET " + std::to_string(*offset);
  return out;
}

std::string select_writer::fresh_alias() { return "_" + std::to_string(aliases_++); }

result<level_sql, api_error> select_writer::level(const row_source& source,
                                                  const std::string& alias,
                                                  const std::vector<select_item>& items,
                                                  const std::string& path) {
  paths_.push_back(path);
  std::vector<std::string> conditions;
  auto columns = column_list(source, alias, items, path, conditions);
  if (!columns) return columns.failure();
  level_sql made;
  made.columns = std::move(columns).value();
  const auto node = query_.nodes.find(path);
  if (node != query_.nodes.end()) {
    for (const auto& wanted : node->second.filters) {
      auto text = condition(source, alias, wanted);
      if (!text) return text.failure();
      conditions.push_back(std::move(text).value());
    }
    auto ordered = order(source, alias, node->second);
    if (!ordered) return ordered.failure();
    made.order = std::move(ordered).value();
  }
  made.conditions = joined(conditions, " AND ");
  return made;
}

result<std::string, api_error> select_writer::column_list(
    const row_source& source, const std::string& alias, const std::vector<select_item>& items,
    const std::string& path, std::vector<std::string>& inner_conditions) {
  std::vector<std::string> outputs;
  for (const auto& item : items) {
    if (item.what == select_item::kind::all_columns) {
      outputs.push_back(quote_identifier(alias) + ".*");
      continue;
    }
    if (item.what == select_item::kind::embed) {
      auto subquery = embedded(source, alias, item, path, inner_conditions);
      if (!subquery) return subquery.failure();
      outputs.push_back(std::move(subquery).value() + " AS " +
                        quote_identifier(item.output_name()));
      continue;
    }
    const column_info* column = source.find_column(item.name);
    if (column == nullptr) return unknown_column(source.name, item.name);
    std::string expression = column_ref(alias, column->name);
    if (!item.cast.empty()) expression = "(" + expression + ")::" + item.cast;
    outputs.push_back(expression + " AS " + quote_identifier(item.output_name()));
  }
  return joined(outputs, ", ");
}

result<std::string, api_error> select_writer::embedded(const row_source& parent,
                                                       const std::string& alias,
                                                       const select_item& item,
                                                       const std::string& path,
                                                       std::vector<std::string>& inner_conditions) {
  if (parent.relation.empty()) {
    return rest_error(400, "PGRST200",
                      "Could not find a relationship between '" + parent.name + "' and '" +
                          item.name + "' in the schema cache");
  }
  auto found = find_relationship(schema_, parent.relation, item.name, item.hint);
  if (!found) return found.failure();
  const relationship& link = found.value();
  const relation_info& target = *schema_.find_relation(item.name);

  const std::string child_alias = fresh_alias();
  const std::string child_path =
      path.empty() ? item.output_name() : path + "." + item.output_name();
  auto child = level(source_of(target), child_alias, item.children, child_path);
  if (!child) return child.failure();

  std::vector<std::string> where;
  for (const auto& [parent_column, child_column] : link.joins) {
    where.push_back(column_ref(child_alias, child_column) + " = " +
                    column_ref(alias, parent_column));
  }
  if (!child.value().conditions.empty()) where.push_back(child.value().conditions);
  const std::string from = " FROM " + qualified(target.name) + " AS " +
                           quote_identifier(child_alias) + " WHERE " + joined(where, " AND ");
  if (item.inner) inner_conditions.push_back("EXISTS (SELECT 1" + from + ")");

  const std::string row = quote_identifier(child_alias + "_row");
  const std::string rows = "(SELECT " + child.value().columns + from;
  // `.*`: the whole row, even if the embedded select list has a column of the same name.
  if (link.to_one) return "(SELECT row_to_json(" + row + ".*) FROM " + rows + ") AS " + row + ")";
  const auto node = query_.nodes.find(child_path);
  const std::string window =
      node == query_.nodes.end() ? "" : limit_clause(node->second.limit, node->second.offset);
  const std::string order = child.value().order.empty() ? "" : " " + child.value().order;
  return "(SELECT coalesce(json_agg(" + row + ".*), '[]') FROM " + rows + order + window + ") AS " +
         row + ")";
}

result<std::string, api_error> select_writer::condition(const row_source& source,
                                                        const std::string& alias,
                                                        const filter& wanted) {
  std::string text;
  if (wanted.what == filter::kind::condition) {
    const column_info* column = source.find_column(wanted.column);
    if (column == nullptr) return unknown_column(source.name, wanted.column);
    auto compared = comparison(*column, column_ref(alias, column->name), wanted);
    if (!compared) return compared;
    text = std::move(compared).value();
  } else {
    std::vector<std::string> parts;
    for (const auto& child : wanted.children) {
      auto part = condition(source, alias, child);
      if (!part) return part;
      parts.push_back(std::move(part).value());
    }
    text = "(" + joined(parts, wanted.what == filter::kind::any ? " OR " : " AND ") + ")";
  }
  return wanted.negated ? "NOT (" + text + ")" : text;
}

result<std::string, api_error> select_writer::comparison(const column_info& column,
                                                         const std::string& lhs,
                                                         const filter& wanted) {
  // Values are bound and cast to the column's type, so PostgreSQL parses them as that type (a
  // malformed uuid is its own 22P02) and nothing in them is read as SQL.
  const auto typed = [&](const std::string& value) {
    return params_.add(value) + "::" + column.type;
  };
  const std::string text_lhs = column.text_like ? lhs : lhs + "::text";
  switch (wanted.op) {
    case filter_op::is:
      return lhs + std::string(is_clause(wanted.value));
    case filter_op::in: {
      if (wanted.values.empty()) return std::string("false");
      std::vector<std::string> members;
      for (const auto& value : wanted.values) members.push_back(typed(value));
      return lhs + " IN (" + joined(members, ", ") + ")";
    }
    case filter_op::like:
    case filter_op::ilike:
      return text_lhs + std::string(binary_operator(wanted.op)) +
             params_.add(like_pattern(wanted.value));
    case filter_op::match:
    case filter_op::imatch:
      return text_lhs + std::string(binary_operator(wanted.op)) + params_.add(wanted.value);
    default:
      return lhs + std::string(binary_operator(wanted.op)) + typed(wanted.value);
  }
}

result<std::string, api_error> select_writer::order(const row_source& source,
                                                    const std::string& alias,
                                                    const node_query& node) {
  std::vector<std::string> terms;
  for (const auto& term : node.order) {
    const column_info* column = source.find_column(term.column);
    if (column == nullptr) return unknown_column(source.name, term.column);
    std::string text = column_ref(alias, column->name);
    if (term.descending) text += " DESC";
    if (term.placement == order_term::nulls::first) text += " NULLS FIRST";
    if (term.placement == order_term::nulls::last) text += " NULLS LAST";
    terms.push_back(std::move(text));
  }
  return terms.empty() ? std::string() : "ORDER BY " + joined(terms, ", ");
}

result<nothing, api_error> select_writer::check_paths() const {
  for (const auto& [path, node] : query_.nodes) {
    if (std::find(paths_.begin(), paths_.end(), path) != paths_.end()) continue;
    const std::string name =
        path.substr(path.rfind('.') == std::string::npos ? 0 : path.rfind('.') + 1);
    return rest_error(400, "PGRST108", "'" + name + "' is not an embedded resource in this request",
                      {},
                      "Verify that '" + name + "' is included in the 'select' query parameter.");
  }
  return nothing{};
}

}  // namespace fernholt::rest
