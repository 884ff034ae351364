/*
 * Turns resolved POST, PATCH and DELETE requests into parameterised PostgreSQL statements.
 * build_insert splits the body rows into groups by the columns they carry and writes one INSERT
 * per group, with an ON CONFLICT clause when asked. It returns those as separate statements, or
 * chains them in one WITH query whose rows feed representation_of. build_update and build_delete
 * share where_clause, which turns the root filters into conditions and, with a limit or offset,
 * picks the rows by ctid. Each statement binds its values through its own parameters object, so
 * its placeholders count from $1.
 */
#include "rest/write_sql.h"

#include <algorithm>

#include "rest/errors.h"
#include "rest/resolve.h"
#include "rest/select_sql.h"
#include "rest/unknown_names.h"

namespace fernholt::rest {
namespace {

// Names joined with ", ", each after the prefix; {a,b} with the prefix "_pgrst_body." gives
// _pgrst_body."a", _pgrst_body."b".
std::string name_list(const std::vector<std::string>& names, std::string_view prefix = {}) {
  std::string out;
  for (const auto& name : names) {
    if (!out.empty()) out += ", ";
    out += std::string(prefix) + quote_identifier(name);
  }
  return out;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The columns of one INSERT and the rows (1-based positions in the body) it takes.
struct insert_group {
  std::vector<std::string> columns;
  // Positions count from 1 to match the WITH ORDINALITY numbering that build_insert filters on.
  std::vector<std::size_t> rows;
};

// Uses ?columns when given, or else the first object's keys, which every object must then match as
// a set. Without missing_default all rows form one group; with it, rows are grouped by which of
// those columns they carry, so a column a row leaves out is omitted from its INSERT and takes its
// default.
result<std::vector<insert_group>, api_error> group_rows(const relation_info& relation,
                                                        const table_query& query,
                                                        const body_rows& body,
                                                        bool missing_default) {
  std::vector<std::string> columns;
  if (query.columns) {
    columns = *query.columns;
  } else if (!body.keys.empty()) {
    columns = body.keys.front();
    for (const auto& keys : body.keys) {
      // The comparison uses sorted copies, so key order does not matter: {a,b} matches {b,a},
      // while {a} does not match {a,b}.
      std::vector<std::string> a = keys;
      std::vector<std::string> b = columns;
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      if (a != b) return rest_error(400, "PGRST102", "All object keys must match");
    }
  }
  // Each listed column must exist; a miss gives PGRST204.
  for (const auto& column : columns) {
    if (relation.find_column(column) == nullptr)
      return unknown_written_column(relation.name, column);
  }
  if (!missing_default) {
    insert_group all{columns, {}};
    // n body rows give the positions 1 to n.
    for (std::size_t i = 0; i < body.keys.size(); ++i) all.rows.push_back(i + 1);
    return std::vector<insert_group>{all};
  }
  std::vector<insert_group> groups;
  // With ?columns=a,b and bodies {a,b}, {a}, {a,b}, this gives group (a,b) with rows 1 and 3 and
  // group (a) with row 2.
  for (std::size_t i = 0; i < body.keys.size(); ++i) {
    std::vector<std::string> present;
    for (const auto& column : columns) {
      if (contains(body.keys[i], column)) present.push_back(column);
    }
    auto same = std::find_if(groups.begin(), groups.end(),
                             [&](const insert_group& group) { return group.columns == present; });
    if (same == groups.end()) {
      groups.push_back({present, {}});
      same = std::prev(groups.end());
    }
    same->rows.push_back(i + 1);
  }
  return groups;
}

// Empty when no duplicate resolution was asked for, or when neither on_conflict nor a primary key
// supplies a target.
result<std::string, api_error> conflict_clause(const relation_info& relation,
                                               const table_query& query, const preferences& prefer,
                                               const std::vector<std::string>& columns) {
  if (prefer.on_duplicate == preferences::resolution::none) return std::string();
  const std::vector<std::string>& target =
      query.on_conflict.empty() ? relation.primary_key : query.on_conflict;
  if (target.empty()) return std::string();
  for (const auto& column : target) {
    // Unknown target columns report 42703.
    if (relation.find_column(column) == nullptr) return unknown_column(relation.name, column);
  }
  std::string clause = " ON CONFLICT (" + name_list(target) + ")";
  // A group with no columns has nothing to set, so even a merge falls back to DO NOTHING.
  if (prefer.on_duplicate == preferences::resolution::ignore_duplicates || columns.empty()) {
    return clause + " DO NOTHING";
  }
  std::string assignments;
  for (const auto& column : columns) {
    if (!assignments.empty()) assignments += ", ";
    // Each written column takes the proposed value, as in "a" = EXCLUDED."a".
    assignments += quote_identifier(column) + " = EXCLUDED." + quote_identifier(column);
  }
  return clause + " DO UPDATE SET " + assignments;
}

// PostgreSQL array literal text: rows 2 and 5 give {2,5}, which is bound as a parameter and cast
// to bigint[].
std::string row_positions(const std::vector<std::size_t>& rows) {
  std::string out = "{";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(rows[i]);
  }
  return out + "}";
}

// The final SELECT over the written rows, with the select list (and its embedded resources)
// applied to them.
result<std::string, api_error> representation_of(const catalogue& schema,
                                                 const relation_info& relation,
                                                 const table_query& query, parameters& params,
                                                 const statement_shape& shape,
                                                 const std::string& inserted = {}) {
  // The top level's filters chose the written rows already; its select list shapes them.
  table_query shown = query;
  // Only the root entry is replaced, so embedded levels keep their own entries.
  shown.nodes[""] = node_query{};
  auto planned = resolve_query(schema, shown, source_of(relation));
  if (!planned) return planned.failure();
  // The top level is aliased _0 and reads pgrst_source, the WITH name that each caller gives to
  // its written rows.
  const level_sql top = select_writer(params).level(planned.value(), "_0");
  // The total is always NULL here; the counts of a write come from page_total.
  return final_select(shape, "NULL::bigint",
                      "(SELECT " + top.columns + " FROM pgrst_source AS \"_0\")", inserted);
}

// The conditions of the filters on the top level, for UPDATE and DELETE. With `limit` or
// `offset` the rows are chosen first, in the requested order, and written by their physical
// address, so that a limited delete removes no more than the rows asked for.
result<std::string, api_error> where_clause(const catalogue& schema, const relation_info& relation,
                                            const table_query& query, parameters& params) {
  auto planned = resolve_conditions(schema, query, source_of(relation));
  if (!planned) return planned.failure();
  const auto node = query.nodes.find("");
  // True when the root node has a limit, an offset or both.
  const bool limited = node != query.nodes.end() && (node->second.limit || node->second.offset);
  // When limited, the filters are written against _l, an inner scan of the table, since _0 is the
  // table being written.
  const level_sql top = select_writer(params).level(planned.value(), limited ? "_l" : "_0");
  const std::string conditions = top.conditions.empty() ? "" : " WHERE " + top.conditions;
  // Without a limit or offset this is " WHERE <conditions>", or empty when there are no filters.
  if (!limited) return conditions;
  // With limit=2 and an order on id, the inner SELECT gives the ctids of the first two matching
  // rows by id, and only those rows are written.
  return " WHERE \"_0\".ctid = ANY (ARRAY(SELECT \"_l\".ctid FROM " + qualified(relation.name) +
         " AS \"_l\"" + conditions + (top.order.empty() ? "" : " " + top.order) +
         limit_clause(node->second.limit, node->second.offset) + "))";
}

}  // namespace

result<std::vector<statement>, api_error> build_insert(const catalogue& schema,
                                                       const relation_info& relation,
                                                       const table_query& query,
                                                       const preferences& prefer,
                                                       const body_rows& body, bool representation,
                                                       const statement_shape& shape) {
  // missing_default decides whether the rows are split by the keys they carry.
  auto grouped = group_rows(relation, query, body, prefer.missing_default);
  if (!grouped) return grouped.failure();
  const auto& groups = grouped.value();
  // A NULL of the table's row type tells the json functions which columns and types to read.
  const std::string row_type = "NULL::" + qualified(relation.name);
  const bool upsert = prefer.on_duplicate != preferences::resolution::none;
  // A row an upsert merged into was locked by this transaction, which leaves its id in xmax; a
  // new row has none. Ignored duplicates are never returned, so whatever comes back is new.
  const std::string fresh =
      prefer.on_duplicate == preferences::resolution::merge_duplicates ? "\"_0\".xmax = 0" : "true";

  // Builds one group's INSERT ... SELECT; each call adds the whole body as a new parameter, so a
  // combined statement binds it once per group.
  const auto insert_of = [&](const insert_group& group,
                             parameters& params) -> result<std::string, api_error> {
    const std::string rows = params.add(body.json) + "::json";
    std::string source;
    // A single group takes every row, so the whole array is expanded; with several groups, each
    // element is numbered by WITH ORDINALITY and only that group's positions are kept, so a group
    // with rows {1,3} reads elements 1 and 3.
    if (groups.size() == 1) {
      source = " FROM json_populate_recordset(" + row_type + ", " + rows + ") AS _pgrst_body";
    } else {
      source = " FROM json_array_elements(" + rows +
               ") WITH ORDINALITY AS _pgrst_e(obj, n), "
               "json_populate_record(" +
               row_type +
               ", _pgrst_e.obj) AS _pgrst_body WHERE "
               "_pgrst_e.n = ANY(" +
               params.add(row_positions(group.rows)) + "::bigint[])";
    }
    auto conflict = conflict_clause(relation, query, prefer, group.columns);
    if (!conflict) return conflict.failure();
    const std::string target = group.columns.empty() ? "" : " (" + name_list(group.columns) + ")";
    // The table is aliased _0 so that RETURNING and the xmax test can name it.
    return "INSERT INTO " + qualified(relation.name) + " AS \"_0\"" + target + " SELECT " +
           name_list(group.columns, "_pgrst_body.") + source + conflict.value();
  };

  if (!representation) {
    // Plain INSERTs without RETURNING: rows that are not read back need not pass the rules for
    // reading. Each statement binds only its own values.
    std::vector<statement> plain;
    for (const auto& group : groups) {
      parameters params;
      auto insert = insert_of(group, params);
      if (!insert) return insert.failure();
      std::string sql = std::move(insert).value();
      // An upsert still needs its count of new rows, so the INSERT is wrapped to give the one-row
      // total, page_total, body and inserted that write_rows reads.
      if (upsert) {
        sql = "WITH pgrst_written AS (" + sql + " RETURNING " + fresh +
              " AS pgrst_fresh) SELECT NULL::bigint AS total, count(*) AS page_total, "
              "NULL::text AS body, count(*) FILTER (WHERE pgrst_fresh) AS inserted "
              "FROM pgrst_written";
      }
      plain.push_back({std::move(sql), params.take()});
    }
    return plain;
  }
  // With a representation all groups share one parameters object and become WITH entries of one
  // statement, so the placeholders keep counting across groups.
  parameters params;
  std::string with;
  std::string all_rows;
  std::string inserted;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    auto insert = insert_of(groups[i], params);
    if (!insert) return insert.failure();
    const std::string name = "pgrst_insert_" + std::to_string(i);
    const std::string union_all = i == 0 ? "" : " UNION ALL ";
    if (upsert) {
      // Returning the whole row as pgrst_row keeps the pgrst_fresh flag apart from the table's
      // columns, and (pgrst_row).* expands it back.
      with += name + " AS (" + insert.value() + " RETURNING \"_0\" AS pgrst_row, " + fresh +
              " AS pgrst_fresh), ";
      all_rows += union_all + "SELECT (pgrst_row).* FROM " + name;
      // Sums the new-row counts of all groups: fresh rows of 2 and 1 give "(SELECT count(*) ...) +
      // (SELECT count(*) ...)", which is 3.
      inserted += (i == 0 ? "" : " + ") + std::string("(SELECT count(*) FROM ") + name +
                  " WHERE pgrst_fresh)";
    } else {
      with += name + " AS (" + insert.value() + " RETURNING \"_0\".*), ";
      all_rows += union_all + "SELECT * FROM " + name;
    }
  }
  // The representation's placeholders follow those of every insert, since it adds to the same
  // params.
  auto final_rows = representation_of(schema, relation, query, params, shape, inserted);
  if (!final_rows) return final_rows.failure();
  // Two groups give "WITH pgrst_insert_0 AS (...), pgrst_insert_1 AS (...), pgrst_source AS
  // (SELECT * FROM pgrst_insert_0 UNION ALL SELECT * FROM pgrst_insert_1) SELECT ...".
  std::string sql = "WITH " + with + "pgrst_source AS (" + all_rows + ") " + final_rows.value();
  return std::vector<statement>{{std::move(sql), params.take()}};
}

result<std::optional<statement>, api_error> build_update(
    const catalogue& schema, const relation_info& relation, const table_query& query,
    const std::string& object, const std::vector<std::string>& keys, bool representation,
    const statement_shape& shape) {
  // ?columns limits the assigned columns; otherwise every key of the body object is set.
  const std::vector<std::string>& columns = query.columns ? *query.columns : keys;
  for (const auto& column : columns) {
    if (relation.find_column(column) == nullptr)
      return unknown_written_column(relation.name, column);
  }
  parameters params;
  // The WHERE is planned before the empty-column check, so an unknown filter column still fails
  // even when nothing would be set.
  auto where = where_clause(schema, relation, query, params);
  if (!where) return where.failure();
  // No columns means no statement, which write_rows counts as zero rows written.
  if (columns.empty()) return std::optional<statement>();

  std::string assignments;
  for (const auto& column : columns) {
    if (!assignments.empty()) assignments += ", ";
    assignments += quote_identifier(column) + " = _pgrst_body." + quote_identifier(column);
  }
  // json_populate_record leaves keys missing from the object NULL, so a ?columns entry absent from
  // the body is set to NULL; the body's placeholder follows those of the filters.
  std::string update = "UPDATE " + qualified(relation.name) + " AS \"_0\" SET " + assignments +
                       " FROM json_populate_record(NULL::" + qualified(relation.name) + ", " +
                       params.add(object) + "::json) AS _pgrst_body" + where.value();
  if (!representation) return std::optional<statement>(statement{update, params.take()});
  // The representation reads the updated rows through pgrst_source, the set that RETURNING gives.
  auto final_rows = representation_of(schema, relation, query, params, shape);
  if (!final_rows) return final_rows.failure();
  return std::optional<statement>(
      statement{"WITH pgrst_source AS (" + update + " RETURNING \"_0\".*) " + final_rows.value(),
                params.take()});
}

result<statement, api_error> build_delete(const catalogue& schema, const relation_info& relation,
                                          const table_query& query, bool representation,
                                          const statement_shape& shape) {
  parameters params;
  auto where = where_clause(schema, relation, query, params);
  if (!where) return where.failure();
  // With no filters where_clause returns an empty string; write_rows refuses that case earlier
  // through require_filter.
  std::string remove = "DELETE FROM " + qualified(relation.name) + " AS \"_0\"" + where.value();
  if (!representation) return statement{remove, params.take()};
  auto final_rows = representation_of(schema, relation, query, params, shape);
  if (!final_rows) return final_rows.failure();
  // As for updates, the representation is built over the deleted rows that RETURNING gives.
  return statement{"WITH pgrst_source AS (" + remove + " RETURNING \"_0\".*) " + final_rows.value(),
                   params.take()};
}

}  // namespace fernholt::rest
