/*
 * Writes SQL text for a resolved level_plan through select_writer. level produces a level's output
 * columns, WHERE conditions and ORDER BY. Each embedded resource becomes a correlated subquery
 * that builds JSON, and each spread becomes one scalar subquery per column. Values from the
 * request are bound through params_, identifiers pass through quote_identifier, and operators,
 * casts and keywords come from fixed tables. The writer's alias counter and parameter list are
 * shared by every level it writes, which keeps aliases distinct across the nested subqueries of
 * one statement.
 */
#include "rest/select_sql.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "rest/json_path.h"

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
  // Any value other than null, not_null, true and false becomes IS UNKNOWN. The value itself never
  // reaches the text.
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
    case filter_op::sl:
      return " << ";
    case filter_op::sr:
      return " >> ";
    case filter_op::nxl:
      return " &> ";
    case filter_op::nxr:
      return " &< ";
    case filter_op::adj:
      return " -|- ";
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
    case filter_op::fts:
    case filter_op::plfts:
    case filter_op::phfts:
    case filter_op::wfts:
      break;
  }
  // Empty for the operators written elsewhere (is, in and full-text search); comparison routes
  // those before it reaches here.
  return {};
}

std::string_view query_function(filter_op op) {
  switch (op) {
    case filter_op::plfts:
      return "plainto_tsquery";
    case filter_op::phfts:
      return "phraseto_tsquery";
    case filter_op::wfts:
      return "websearch_to_tsquery";
    default:
      // fts, and any other operator, falls through to to_tsquery.
      return "to_tsquery";
  }
}

bool pattern_operator(filter_op op) {
  return op == filter_op::like || op == filter_op::ilike || op == filter_op::match ||
         op == filter_op::imatch;
}

// Keys are bound: an index as an integer, any other key as text.
std::string json_access(std::string expression, const std::vector<json_step>& path,
                        parameters& params) {
  for (const auto& step : path) {
    // Each step appends an arrow and a bound key. For column data with path -> a, ->> 0, the
    // result is (ref -> p::text ->> q::integer), with p and q as placeholders. The parentheses
    // keep a following cast or operator applied to the whole path.
    expression += std::string(step.as_text ? " ->> " : " -> ") + params.add(step.key) +
                  (is_index(step.key) ? "::integer" : "::text");
  }
  return path.empty() ? expression : "(" + expression + ")";
}

std::string order_by(const std::vector<order_plan>& order, const std::string& alias,
                     parameters& params) {
  std::vector<std::string> terms;
  for (const auto& [term, column] : order) {
    std::string text = json_access(column_ref(alias, column->name), term->path, params);
    // Built with no leading space. embedded adds one before it; level stores it as it is.
    if (term->descending) text += " DESC";
    if (term->placement == order_term::nulls::first) text += " NULLS FIRST";
    if (term->placement == order_term::nulls::last) text += " NULLS LAST";
    terms.push_back(std::move(text));
  }
  return terms.empty() ? std::string() : "ORDER BY " + joined(terms, ", ");
}

}  // namespace

std::string limit_clause(std::optional<std::int64_t> limit, std::optional<std::int64_t> offset) {
  std::string out;
  // The limit is written as given, the offset only when above zero, so limit 10 with offset 0
  // gives " LIMIT 10".
  if (limit) out += " LIMIT " + std::to_string(*limit);
  if (offset && *offset > 0) out += " OFFSET " + std::to_string(*offset);
  return out;
}

// Aliases run _0, _1 and so on for each writer. Derived names add _j for a junction table or _row
// for a built row, and these cannot clash with a fresh alias, which is digits only after the
// underscore.
std::string select_writer::fresh_alias() { return "_" + std::to_string(aliases_++); }

level_sql select_writer::level(const level_plan& plan, const std::string& alias) {
  std::vector<std::string> conditions;
  level_sql made;
  std::vector<std::string> columns;
  // outputs runs first and may push EXISTS conditions for !inner embeds into conditions. Those
  // conditions therefore come before this level's own filters in the AND list.
  for (const auto& [expression, name] : outputs(plan, alias, conditions, false)) {
    columns.push_back(name.empty() ? expression : expression + " AS " + quote_identifier(name));
  }
  made.columns = joined(columns, ", ");
  for (const auto& wanted : plan.filters) conditions.push_back(condition(wanted, alias));
  made.order = order_by(plan.order, alias, params_);
  made.conditions = joined(conditions, " AND ");
  return made;
}

std::vector<std::pair<std::string, std::string>> select_writer::outputs(
    const level_plan& plan, const std::string& alias, std::vector<std::string>& inner_conditions,
    bool each_column) {
  std::vector<std::pair<std::string, std::string>> made;
  for (const auto& entry : plan.items) {
    const select_item& item = *entry.item;
    if (item.what == select_item::kind::all_columns) {
      if (!each_column) {
        // A plain level takes the whole row as alias.*, with an empty name so that no AS is
        // written.
        made.emplace_back(quote_identifier(alias) + ".*", std::string());
        continue;
      }
      // A spread level needs each column named separately, because each becomes its own scalar
      // subquery, which cannot return .*.
      for (const auto& column : *plan.source.columns) {
        made.emplace_back(column_ref(alias, column.name), column.name);
      }
      continue;
    }
    if (item.what == select_item::kind::embed && item.spread) {
      spread(entry, alias, inner_conditions, made);
      continue;
    }
    if (item.what == select_item::kind::embed) {
      // Called even for an embed with no children, because embedded records the !inner EXISTS
      // condition before it returns empty text.
      const std::string embed = embedded(entry, alias, inner_conditions);
      // An embed without columns only narrows the rows (with !inner); it is no part of them.
      if (!item.children.empty()) made.emplace_back(embed, item.output_name());
      continue;
    }
    std::string expression = json_access(column_ref(alias, entry.column->name), item.path, params_);
    // The cast wraps the whole expression, JSON path included, using a type name from the
    // grammar's fixed table.
    if (!item.cast.empty()) expression = "(" + expression + ")::" + item.cast;
    made.emplace_back(std::move(expression), item.output_name());
  }
  return made;
}

std::string select_writer::linked_rows(const item_plan& item, const std::string& alias,
                                       const std::string& child_alias,
                                       const std::string& child_conditions) {
  std::vector<std::string> where;
  // joins match the parent's columns to the junction's; far_joins match the junction's columns to
  // the child's.
  if (item.link.cardinality == relationship::kind::many_to_many) {
    // Through the join table, whose row for the pair is at most one.
    const std::string junction = quote_identifier(child_alias + "_j");
    std::vector<std::string> through;
    for (const auto& [parent_column, junction_column] : item.link.joins) {
      through.push_back(junction + "." + quote_identifier(junction_column) + " = " +
                        column_ref(alias, parent_column));
    }
    for (const auto& [junction_column, child_column] : item.link.far_joins) {
      through.push_back(junction + "." + quote_identifier(junction_column) + " = " +
                        column_ref(child_alias, child_column));
    }
    where.push_back("EXISTS (SELECT 1 FROM " + qualified(item.link.key->table) + " AS " + junction +
                    " WHERE " + joined(through, " AND ") + ")");
  } else {
    // Each child column is compared with its parent column. The parent alias belongs to the
    // enclosing query, which makes the subquery correlated.
    for (const auto& [parent_column, child_column] : item.link.joins) {
      where.push_back(column_ref(child_alias, child_column) + " = " +
                      column_ref(alias, parent_column));
    }
  }
  if (!child_conditions.empty()) where.push_back(child_conditions);
  // Starts with a space so it can follow either SELECT 1 or a column list directly.
  return " FROM " + qualified(item.embedded.source.relation) + " AS " +
         quote_identifier(child_alias) + " WHERE " + joined(where, " AND ");
}

std::string select_writer::embedded(const item_plan& item, const std::string& alias,
                                    std::vector<std::string>& inner_conditions) {
  const std::string child_alias = fresh_alias();
  // The child level is written before linked_rows, so its conditions (its filters and any nested
  // !inner EXISTS) go into the same WHERE as the link.
  const level_sql child = level(item.embedded, child_alias);
  const std::string from = linked_rows(item, alias, child_alias, child.conditions);
  // With !inner, the parent keeps only rows that have at least one linked child passing the
  // child's filters.
  if (item.item->inner) inner_conditions.push_back("EXISTS (SELECT 1" + from + ")");
  if (item.item->children.empty()) return {};

  const std::string row = quote_identifier(child_alias + "_row");
  const std::string rows = "(SELECT " + child.columns + from;
  // `.*`: the whole row, even if the embedded select list has a column of the same name.
  if (item.link.to_one) {
    // A to-one link gives one JSON object, or SQL null when no row matches. The child's order,
    // limit and offset are not written for it.
    return "(SELECT row_to_json(" + row + ".*) FROM " + rows + ") AS " + row + ")";
  }
  const node_query* node = item.embedded.node;
  // Limit and offset apply only to to-many embeds. They sit with the ORDER BY inside the derived
  // table, so rows are sorted and cut before they are aggregated.
  const std::string window = node == nullptr ? "" : limit_clause(node->limit, node->offset);
  const std::string order = child.order.empty() ? "" : " " + child.order;
  // coalesce turns the null that json_agg gives for no rows into an empty JSON array.
  return "(SELECT coalesce(json_agg(" + row + ".*), '[]') FROM " + rows + order + window + ") AS " +
         row + ")";
}

void select_writer::spread(const item_plan& item, const std::string& alias,
                           std::vector<std::string>& inner_conditions,
                           std::vector<std::pair<std::string, std::string>>& into) {
  // The row is at most one (the resolver made sure), so each of its columns is one scalar
  // subquery over it.
  const std::string child_alias = fresh_alias();
  std::vector<std::string> conditions;
  // Nested embeds inside the spread add their !inner conditions to this local list, which reaches
  // every column's subquery through from.
  const auto columns = outputs(item.embedded, child_alias, conditions, true);
  for (const auto& wanted : item.embedded.filters) {
    conditions.push_back(condition(wanted, child_alias));
  }
  // Only the spread level's filters are written; its order is not read, since there is at most one
  // row.
  const std::string from = linked_rows(item, alias, child_alias, joined(conditions, " AND "));
  if (item.item->inner) inner_conditions.push_back("EXISTS (SELECT 1" + from + ")");
  for (const auto& [expression, name] : columns) {
    // Each output column repeats the same FROM and WHERE, with the same placeholders, as its own
    // scalar subquery. When no row matches, every column is null.
    into.emplace_back("(SELECT " + expression + from + ")", name);
  }
}

std::string select_writer::condition(const filter_plan& plan, const std::string& alias) {
  const filter& wanted = *plan.wanted;
  std::string text;
  if (wanted.what == filter::kind::condition) {
    text = comparison(*plan.column, column_ref(alias, plan.column->name), wanted);
  } else {
    std::vector<std::string> parts;
    for (const auto& child : plan.children) parts.push_back(condition(child, alias));
    // Groups are parenthesised so a negation or an enclosing AND binds to the whole group. any
    // joins its children with OR; other groups join with AND.
    text = "(" + joined(parts, wanted.what == filter::kind::any ? " OR " : " AND ") + ")";
  }
  return wanted.negated ? "NOT (" + text + ")" : text;
}

std::string select_writer::comparison(const column_info& column, const std::string& lhs,
                                      const filter& wanted) {
  // Values are bound and cast to the column's type, so PostgreSQL parses them as that type (a
  // malformed uuid is its own 22P02) and nothing in them is read as SQL.
  const auto typed = [&](const std::string& value) {
    return params_.add(value) + "::" + column.type;
  };
  // Pattern operators compare text, so a column that is not text-like is cast to text first.
  const std::string text_lhs = column.text_like ? lhs : lhs + "::text";
  const auto pattern = [&](const std::string& value) {
    return wanted.op == filter_op::like || wanted.op == filter_op::ilike ? like_pattern(value)
                                                                         : value;
  };
  if (wanted.quantified != quantifier::none) {
    // The operand is an array literal, bound whole and parsed by PostgreSQL as an array of the
    // type the comparison reads.
    const bool textual = pattern_operator(wanted.op);
    // For example, like(any) with {a*,b*} on a text column binds {a%,b%} once and writes lhs LIKE
    // ANY (p::text[]). eq(all) uses the column's own type with [].
    const std::string array =
        params_.add(pattern(wanted.value)) + "::" + (textual ? "text" : column.type) + "[]";
    return (textual ? text_lhs : lhs) + std::string(binary_operator(wanted.op)) +
           (wanted.quantified == quantifier::any ? "ANY (" : "ALL (") + array + ")";
  }
  switch (wanted.op) {
    case filter_op::is:
      // The value only picks among fixed keywords, so nothing is bound.
      return lhs + std::string(is_clause(wanted.value));
    case filter_op::in: {
      // An empty in list would make the invalid IN (), so it becomes false and matches no row.
      if (wanted.values.empty()) return std::string("false");
      std::vector<std::string> members;
      for (const auto& value : wanted.values) members.push_back(typed(value));
      return lhs + " IN (" + joined(members, ", ") + ")";
    }
    case filter_op::like:
    case filter_op::ilike:
    case filter_op::match:
    case filter_op::imatch:
      // The pattern is bound without a cast, so PostgreSQL reads it against the text left side.
      return text_lhs + std::string(binary_operator(wanted.op)) +
             params_.add(pattern(wanted.value));
    case filter_op::fts:
    case filter_op::plfts:
    case filter_op::phfts:
    case filter_op::wfts:
      return full_text(column, lhs, wanted);
    default:
      // Every other operator binds the value cast to the column's type: gt 5 on a column whose
      // type is integer writes lhs > p::integer.
      return lhs + std::string(binary_operator(wanted.op)) + typed(wanted.value);
  }
}

std::string select_writer::full_text(const column_info& column, const std::string& lhs,
                                     const filter& wanted) {
  // The language is bound once and its placeholder used twice, in to_tsvector and in the query
  // function.
  const std::string configuration =
      wanted.language.empty() ? "" : params_.add(wanted.language) + "::regconfig, ";
  // Text and JSON columns are searched through the document they make, as if they held one.
  const bool document = column.text_like || column.type == "json" || column.type == "jsonb";
  // Columns of other types are matched with @@ directly, without building a document.
  const std::string vector = document ? "to_tsvector(" + configuration + lhs + ")" : lhs;
  return vector + " @@ " + std::string(query_function(wanted.op)) + "(" + configuration +
         params_.add(wanted.value) + ")";
}

}  // namespace fernholt::rest
