/*
 * Builds the in-memory catalogue from one JSON document returned by a single pg_catalog query that
 * covers the relations, foreign keys, functions and view column origins of schema public, each
 * coalesced to an empty array when there are none. read_document leases a connection, runs the
 * query in a read-only transaction with the search path narrowed to pg_catalog, and returns the
 * rows after commit. load_catalogue then parses the text, fills relations and functions through
 * read_relation and read_function, which share read_columns, and copies the table foreign keys.
 * Only after those are in place does it hand the view column origins to add_view_keys, and it
 * stamps the load time last.
 */
#include "rest/catalogue_loader.h"

#include <nlohmann/json.hpp>

#include "db/transaction.h"
#include "rest/catalogue_views.h"

namespace fernholt::rest {
namespace {

// With only pg_catalog on the search path, format_type() qualifies every other type, so the type
// texts stay valid whatever search path a request runs with.
constexpr const char* catalogue_query = R"sql(
WITH rels AS (
  SELECT c.oid, c.relname, c.relkind FROM pg_class c
  WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'v', 'm', 'f', 'p')
), key_columns AS (
  SELECT k.oid, json_agg(a.attname ORDER BY u.i) AS columns
  FROM pg_constraint k, unnest(k.conkey) WITH ORDINALITY u(n, i), pg_attribute a
  WHERE a.attrelid = k.conrelid AND a.attnum = u.n
  GROUP BY k.oid
), referenced_columns AS (
  SELECT k.oid, json_agg(a.attname ORDER BY u.i) AS columns
  FROM pg_constraint k, unnest(k.confkey) WITH ORDINALITY u(n, i), pg_attribute a
  WHERE k.contype = 'f' AND a.attrelid = k.confrelid AND a.attnum = u.n
  GROUP BY k.oid
), columns_of AS (
  SELECT a.attrelid, json_agg(json_build_object(
           'name', a.attname, 'type', format_type(a.atttypid, NULL), 'text', t.typcategory = 'S')
           ORDER BY a.attnum) AS columns
  FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid
  WHERE a.attnum > 0 AND NOT a.attisdropped
  GROUP BY a.attrelid
), view_columns AS (
  -- The rewrite rule keeps, for each output column of a view's query, the table and column it
  -- reads; the last entry of a name is the view's own, after those of any subqueries.
  SELECT DISTINCT ON (r.relname, m[1]) r.relname AS view, m[1] AS col, src.relname AS source,
         a.attname AS source_column
  FROM rels r
  JOIN pg_rewrite w ON w.ev_class = r.oid
  CROSS JOIN LATERAL regexp_matches(w.ev_action::text,
    ':resname (\S+) :ressortgroupref \d+ :resorigtbl (\d+) :resorigcol (\d+)', 'g')
    WITH ORDINALITY AS e(m, n)
  JOIN pg_class src ON src.oid = m[2]::oid AND src.relnamespace = 'public'::regnamespace
  JOIN pg_attribute a ON a.attrelid = src.oid AND a.attnum = m[3]::smallint
  WHERE r.relkind IN ('v', 'm')
  ORDER BY r.relname, m[1], e.n DESC
)
SELECT json_build_object(
  'view_columns', (SELECT coalesce(json_agg(json_build_object(
    'view', v.view, 'column', v.col, 'source', v.source, 'source_column', v.source_column)), '[]')
    FROM view_columns v),
  'relations', (
    SELECT coalesce(json_agg(json_build_object(
      'name', r.relname,
      'view', r.relkind IN ('v', 'm'),
      'columns', coalesce(c.columns, '[]'),
      'keys', (SELECT coalesce(json_agg(json_build_object('primary', k.contype = 'p',
                                                          'columns', kc.columns)), '[]')
               FROM pg_constraint k JOIN key_columns kc ON kc.oid = k.oid
               WHERE k.conrelid = r.oid AND k.contype IN ('p', 'u')))), '[]')
    FROM rels r LEFT JOIN columns_of c ON c.attrelid = r.oid),
  'foreign_keys', (
    SELECT coalesce(json_agg(json_build_object(
      'name', k.conname, 'table', f.relname, 'columns', kc.columns,
      'referenced_table', t.relname, 'referenced_columns', rc.columns)), '[]')
    FROM pg_constraint k
    JOIN pg_class f ON f.oid = k.conrelid
    JOIN pg_class t ON t.oid = k.confrelid
    JOIN key_columns kc ON kc.oid = k.oid
    JOIN referenced_columns rc ON rc.oid = k.oid
    WHERE k.contype = 'f' AND f.relnamespace = 'public'::regnamespace
      AND t.relnamespace = 'public'::regnamespace),
  'functions', (
    SELECT coalesce(json_agg(json_build_object(
      'name', p.proname,
      'args', (SELECT coalesce(json_agg(json_build_object(
                 'name', coalesce(p.proargnames[a.i], ''),
                 'type', format_type(a.t, NULL),
                 'text', (SELECT typcategory = 'S' FROM pg_type WHERE oid = a.t),
                 'mode', coalesce(p.proargmodes[a.i], 'i')) ORDER BY a.i), '[]')
               FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]))
                    WITH ORDINALITY a(t, i)),
      'defaults', p.pronargdefaults,
      'set', p.proretset,
      'volatility', p.provolatile,
      'return_type', format_type(p.prorettype, NULL),
      'void', p.prorettype = 'void'::regtype,
      'composite', rt.typtype = 'c' OR p.prorettype = 'record'::regtype,
      'relation', CASE WHEN rel.relkind IN ('r', 'v', 'm', 'f', 'p')
                        AND rel.relnamespace = 'public'::regnamespace THEN rel.relname END,
      'columns', coalesce(c.columns, '[]'))), '[]')
    FROM pg_proc p
    JOIN pg_type rt ON rt.oid = p.prorettype
    LEFT JOIN pg_class rel ON rel.oid = rt.typrelid
    LEFT JOIN columns_of c ON c.attrelid = rt.typrelid
    WHERE p.pronamespace = 'public'::regnamespace AND p.prokind = 'f')
)::text
)sql";

// Turns a JSON array of {name, type, text} objects into column_info in array order. A missing
// "text" flag reads as false, while a missing name or type throws from at().
std::vector<column_info> read_columns(const nlohmann::json& list) {
  std::vector<column_info> columns;
  for (const auto& entry : list) {
    columns.push_back({entry.at("name").get<std::string>(), entry.at("type").get<std::string>(),
                       entry.value("text", false)});
  }
  return columns;
}

// Every entry in "keys" is a primary or unique constraint. Each one goes into unique_keys, and the
// primary one also goes into primary_key, so a primary key appears in both; with no primary key,
// primary_key keeps its default.
relation_info read_relation(const nlohmann::json& entry) {
  relation_info relation;
  relation.name = entry.at("name").get<std::string>();
  relation.is_view = entry.at("view").get<bool>();
  relation.columns = read_columns(entry.at("columns"));
  for (const auto& key : entry.at("keys")) {
    auto columns = key.at("columns").get<std::vector<std::string>>();
    // This is a copy, not a move, because the same columns are moved into unique_keys on the next
    // line.
    if (key.at("primary").get<bool>()) relation.primary_key = columns;
    relation.unique_keys.push_back(std::move(columns));
  }
  return relation;
}

// Maps one function entry. returns is set only for void and composite results, so any other return
// type keeps whatever default function_info gives it.
function_info read_function(const nlohmann::json& entry) {
  function_info function;
  function.name = entry.at("name").get<std::string>();
  function.returns_set = entry.at("set").get<bool>();
  // Volatility arrives as the one-character provolatile code, so its first character is the whole
  // value.
  function.volatility = entry.at("volatility").get<std::string>().front();
  function.return_type = entry.at("return_type").get<std::string>();
  function.result_columns = read_columns(entry.at("columns"));
  // "relation" is JSON null unless the return type is the row type of a public table, view or
  // similar relation, so is_string() picks out exactly that case.
  if (entry.at("relation").is_string()) {
    function.result_relation = entry.at("relation").get<std::string>();
  }
  // void is tested before composite, so only one of the two kinds can be set.
  if (entry.at("void").get<bool>()) {
    function.returns = function_info::result_kind::none;
  } else if (entry.at("composite").get<bool>()) {
    function.returns = function_info::result_kind::composite;
  }
  // Input modes: in, inout, variadic. Output modes (out, inout, table) describe a record result.
  std::vector<column_info> outputs;
  for (const auto& arg : entry.at("args")) {
    const char mode = arg.at("mode").get<std::string>().front();
    const std::string name = arg.at("name").get<std::string>();
    const std::string type = arg.at("type").get<std::string>();
    // Mode 'b' (inout) counts both as an input argument and as an output column. Input arguments
    // carry no text flag; only outputs need it.
    if (mode == 'i' || mode == 'b' || mode == 'v') function.args.push_back({name, type, false});
    if (mode == 'o' || mode == 'b' || mode == 't') {
      outputs.push_back({name, type, arg.value("text", false)});
    }
  }
  // Output arguments stand in only when the return type has no columns of its own, so a function
  // returning a table's row type keeps that table's columns. Example: f(a int, OUT b text, OUT c
  // int) returns record, whose type has no relation, so "columns" is empty and result_columns
  // becomes [b, c].
  if (function.result_columns.empty()) function.result_columns = std::move(outputs);
  // pronargdefaults counts defaults on the last input arguments, so they are marked from the end.
  // With args (a, b, c) and 2 defaults, c and then b get has_default. The size check keeps the
  // index inside args.
  const auto defaults = entry.at("defaults").get<std::size_t>();
  for (std::size_t i = 0; i < defaults && i < function.args.size(); ++i) {
    function.args[function.args.size() - 1 - i].has_default = true;
  }
  return function;
}

// The catalogue as one JSON document; the connection goes back before the document is read.
db::db_result<db::rows> read_document(db::pool& database) {
  // The lease is local to this function, so the connection is released when the function returns,
  // on every path including each early failure.
  auto lease = database.acquire();
  if (!lease) return lease.failure();
  db::connection& conn = *lease.value();
  // SET LOCAL below lasts only until this transaction ends, so the pooled connection keeps its
  // usual search path for later users.
  auto opened = db::transaction::begin(conn, std::nullopt, db::access::read_only);
  if (!opened) return opened.failure();
  auto path = conn.exec("SET LOCAL search_path TO pg_catalog");
  if (!path) return path.failure();
  auto loaded = conn.exec(catalogue_query);
  if (!loaded) return loaded.failure();
  // A failed commit is reported as a failure even though the rows were already read.
  if (auto committed = opened.value().commit(); !committed) return committed.failure();
  return loaded;
}

}  // namespace

db::db_result<catalogue> load_catalogue(db::pool& database) {
  auto loaded = read_document(database);
  if (!loaded) return loaded.failure();
  // json_build_object always yields one row, so any other count is reported as XX000, a class the
  // error table maps to status 500.
  if (loaded.value().count() != 1) return db::db_error{"XX000", "empty catalogue", "", ""};

  // With allow_exceptions false, bad text gives a discarded value instead of throwing. The at()
  // lookups after this still throw on a missing key.
  const auto document = nlohmann::json::parse(loaded.value().value(0, 0), nullptr, false);
  if (document.is_discarded()) return db::db_error{"XX000", "unreadable catalogue", "", ""};
  catalogue made;
  for (const auto& entry : document.at("relations")) {
    relation_info relation = read_relation(entry);
    // The name is copied before the relation is moved into the map, so the key does not rely on a
    // moved-from object. emplace keeps the first entry for a name.
    std::string name = relation.name;
    made.relations.emplace(std::move(name), std::move(relation));
  }
  for (const auto& entry : document.at("foreign_keys")) {
    made.foreign_keys.push_back({entry.at("name").get<std::string>(),
                                 entry.at("table").get<std::string>(),
                                 entry.at("columns").get<std::vector<std::string>>(),
                                 entry.at("referenced_table").get<std::string>(),
                                 entry.at("referenced_columns").get<std::vector<std::string>>()});
  }
  // The relations and table foreign keys must already be in made, because add_view_keys reads them
  // and appends the view-side keys to made.foreign_keys.
  std::vector<view_column> view_columns;
  for (const auto& entry : document.at("view_columns")) {
    view_columns.push_back(
        {entry.at("view").get<std::string>(), entry.at("column").get<std::string>(),
         entry.at("source").get<std::string>(), entry.at("source_column").get<std::string>()});
  }
  add_view_keys(made, view_columns);
  for (const auto& entry : document.at("functions")) {
    function_info function = read_function(entry);
    // emplace keeps the first entry for a name, so of several functions sharing a name, only the
    // first in the query's order is kept.
    std::string name = function.name;
    made.functions.emplace(std::move(name), std::move(function));
  }
  // The steady clock is used so that age comparisons are not disturbed by changes to the wall
  // clock.
  made.loaded_at = std::chrono::steady_clock::now();
  return made;
}

}  // namespace fernholt::rest
