/*
 * Checks the SQL that read, insert, update, delete and function call builders produce for the
 * sample catalogue. Queries go through parse_table_query, and the page window comes from
 * page_window with no Range header and a cap of 1000. Every filter value and body must come back
 * as a numbered parameter, while limits, offsets, identifiers and casts are written into the
 * statement. The tree alias "_0" is the outer relation and "_1" the first embed. The final SELECT
 * yields total, page_total and body columns, with body JSON text.
 */
#include <gtest/gtest.h>

#include "rest/call_sql.h"
#include "rest/query_grammar.h"
#include "rest/read_sql.h"
#include "rest/write_sql.h"
#include "test_catalogue.h"

namespace fernholt::rest {
namespace {

const catalogue schema = testing::sample_catalogue();

// A failed parse is reported through EXPECT and the test goes on with whatever value() holds.
table_query parsed(const query_pairs& query) {
  auto made = parse_table_query(query);
  EXPECT_TRUE(made.ok()) << made.failure().body.dump();
  return made.value();
}

// The name must exist in the sample catalogue; the pointer is dereferenced without a check.
const relation_info& table(std::string_view name) { return *schema.find_relation(name); }

// Builds the parameter list expected from a statement, one text value per argument, in order.
std::vector<db::param> texts(std::initializer_list<const char*> values) {
  std::vector<db::param> made;
  for (const char* value : values) made.emplace_back(value);
  return made;
}

result<statement, api_error> read(std::string_view relation, const query_pairs& query,
                                  bool count = false, statement_shape shape = {}) {
  const auto request = parsed(query);
  return build_read(schema, table(relation), request, page_window(request, std::nullopt, 1000),
                    count, shape);
}

// Parameters are numbered in filter order, and each is cast to its column's type (uuid, text,
// timestamp with time zone). The in list takes one parameter per element, $1 and $2. Limit and
// offset are written literally. Without counting, total is NULL::bigint, and an empty result still
// gives "[]" through coalesce.
TEST(read_sql, selects_filters_orders_and_slices_with_every_value_bound) {
  const auto made = read("care_logs", {{"select", "specimen_id,kind:action_type,created_at"},
                                       {"specimen_id", "in.(a,b)"},
                                       {"action_type", "eq.water"},
                                       {"created_at", "gte.2024-01-01"},
                                       {"order", "created_at.desc.nullslast,id"},
                                       {"limit", "20"},
                                       {"offset", "40"}});
  ASSERT_TRUE(made.ok()) << made.failure().body.dump();
  EXPECT_EQ(made.value().sql,
            "WITH pgrst_source AS (SELECT \"_0\".\"specimen_id\" AS \"specimen_id\", "
            "\"_0\".\"action_type\" AS \"kind\", \"_0\".\"created_at\" AS \"created_at\" "
            "FROM \"public\".\"care_logs\" AS \"_0\" WHERE \"_0\".\"specimen_id\" IN ($1::uuid, "
            "$2::uuid) AND \"_0\".\"action_type\" = $3::text AND \"_0\".\"created_at\" >= "
            "$4::timestamp with time zone ORDER BY \"_0\".\"created_at\" DESC NULLS LAST, "
            "\"_0\".\"id\" LIMIT 20 OFFSET 40) SELECT NULL::bigint AS total, count(*) AS "
            "page_total, coalesce(json_agg(_pgrst_row.*), '[]')::text AS body FROM pgrst_source AS "
            "_pgrst_row");
  EXPECT_EQ(made.value().params, texts({"a", "b", "water", "2024-01-01"}));
}

// Through the foreign-key hint, the specimen is a to-one embed: a row_to_json subquery joined on
// "_1"."id" = "_0"."specimen_id". care_logs is to-many, so the embed becomes a coalesced json_agg
// array. Filters, order and limit prefixed "logs." apply inside that subquery, and its filter gets
// $1 because the top level binds nothing.
TEST(read_sql, embeds_a_to_one_resource_as_an_object_and_a_to_many_one_as_an_array) {
  const auto made =
      read("notifications",
           {{"select",
             "id,specimen:specimens_v4!notifications_specimen_id_fkey(image_url,display_name)"},
            {"user_id", "eq.u1"}});
  ASSERT_TRUE(made.ok()) << made.failure().body.dump();
  EXPECT_NE(made.value().sql.find(
                "(SELECT row_to_json(\"_1_row\".*) FROM (SELECT \"_1\".\"image_url\" AS "
                "\"image_url\", \"_1\".\"display_name\" AS \"display_name\" FROM "
                "\"public\".\"specimens_v4\" AS \"_1\" WHERE \"_1\".\"id\" = "
                "\"_0\".\"specimen_id\") AS \"_1_row\") AS \"specimen\""),
            std::string::npos)
      << made.value().sql;

  const auto many = read("specimens_v4", {{"select", "id,logs:care_logs(action_type)"},
                                          {"logs.action_type", "eq.water"},
                                          {"logs.order", "created_at.desc"},
                                          {"logs.limit", "3"}});
  ASSERT_TRUE(many.ok()) << many.failure().body.dump();
  EXPECT_NE(
      many.value().sql.find(
          "(SELECT coalesce(json_agg(\"_1_row\".*), '[]') FROM (SELECT \"_1\".\"action_type\" "
          "AS \"action_type\" FROM \"public\".\"care_logs\" AS \"_1\" WHERE "
          "\"_1\".\"specimen_id\" = \"_0\".\"id\" AND \"_1\".\"action_type\" = $1::text "
          "ORDER BY \"_1\".\"created_at\" DESC LIMIT 3) AS \"_1_row\") AS \"logs\""),
      std::string::npos)
      << many.value().sql;
}

// With no alias, the embedded filter path is the table name care_logs. Both the row query and the
// count subquery must carry the same EXISTS clause, which includes the embedded filter, so total
// counts only parents that have a match.
TEST(read_sql, keeps_only_parents_with_a_match_for_inner_embeds_and_counts_them_alike) {
  const auto made =
      read("specimens_v4",
           {{"select", "id,care_logs!inner(id)"}, {"care_logs.action_type", "eq.water"}}, true);
  ASSERT_TRUE(made.ok()) << made.failure().body.dump();
  const std::string exists =
      "EXISTS (SELECT 1 FROM \"public\".\"care_logs\" AS \"_1\" WHERE \"_1\".\"specimen_id\" = "
      "\"_0\".\"id\" AND \"_1\".\"action_type\" = $1::text)";
  const auto& sql = made.value().sql;
  const auto first = sql.find(exists);
  ASSERT_NE(first, std::string::npos) << sql;
  EXPECT_NE(sql.find("(SELECT count(*) FROM \"public\".\"specimens_v4\" AS \"_0\" WHERE " + exists),
            std::string::npos)
      << sql;
}

// Each case shows one operator's SQL. like and ilike take no cast, and ilike on the uuid id casts
// the column to text. is and is.not_null bind nothing. not wraps the condition in NOT (...). An
// empty in list becomes WHERE false. Array and jsonb operators cast to the column type. A tree is
// parenthesised, with a nested and inside or.
TEST(read_sql, writes_each_operator_with_its_own_sql) {
  struct operator_case {
    query_pairs query;
    const char* condition;
  };
  const std::vector<operator_case> cases = {
      {{{"id", "neq.x"}}, "\"_0\".\"id\" <> $1::uuid"},
      {{{"vitality_score", "lt.5"}}, "\"_0\".\"vitality_score\" < $1::numeric"},
      {{{"display_name", "like.*Fern*"}}, "\"_0\".\"display_name\" LIKE $1"},
      {{{"id", "ilike.AB*"}}, "\"_0\".\"id\"::text ILIKE $1"},
      {{{"display_name", "imatch.^f"}}, "\"_0\".\"display_name\" ~* $1"},
      {{{"archived_at", "is.null"}}, "\"_0\".\"archived_at\" IS NULL"},
      {{{"archived_at", "not.is.null"}}, "NOT (\"_0\".\"archived_at\" IS NULL)"},
      {{{"archived_at", "is.not_null"}}, "\"_0\".\"archived_at\" IS NOT NULL"},
      {{{"id", "in.()"}}, "WHERE false"},
      {{{"tags", "cs.{a,b}"}}, "\"_0\".\"tags\" @> $1::text[]"},
      {{{"dna", "cd.{}"}}, "\"_0\".\"dna\" <@ $1::jsonb"},
      {{{"tags", "ov.{a}"}}, "\"_0\".\"tags\" && $1::text[]"},
      {{{"display_name", "isdistinct.x"}}, "\"_0\".\"display_name\" IS DISTINCT FROM $1::text"},
      {{{"or", "(display_name.eq.a,and(vitality_score.gt.1,archived_at.is.null))"}},
       "(\"_0\".\"display_name\" = $1::text OR (\"_0\".\"vitality_score\" > $2::numeric AND "
       "\"_0\".\"archived_at\" IS NULL))"},
      {{{"not.or", "(display_name.eq.a,display_name.eq.b)"}},
       "NOT ((\"_0\".\"display_name\" = $1::text OR \"_0\".\"display_name\" = $2::text))"},
  };
  for (const auto& wanted : cases) {
    const auto made = read("specimens_v4", wanted.query);
    ASSERT_TRUE(made.ok()) << made.failure().body.dump();
    EXPECT_NE(made.value().sql.find(wanted.condition), std::string::npos)
        << wanted.condition << "\n"
        << made.value().sql;
  }
  // The pattern's "*" wildcards are bound as "%" for LIKE.
  const auto pattern = read("specimens_v4", {{"display_name", "like.*Fern*"}});
  EXPECT_EQ(pattern.value().params, texts({"%Fern%"}));
}

// Counting puts a count(*) subquery with the same WHERE into total. A single object takes element
// 0 of the aggregate instead of the whole array.
TEST(read_sql, counts_over_the_same_filters_and_builds_one_object_when_asked) {
  statement_shape single;
  single.single = true;
  const auto made = read("specimens_v4", {{"id", "eq.x"}}, true, single);
  ASSERT_TRUE(made.ok());
  EXPECT_NE(made.value().sql.find("SELECT (SELECT count(*) FROM \"public\".\"specimens_v4\" AS "
                                  "\"_0\" WHERE \"_0\".\"id\" = $1::uuid) AS total"),
            std::string::npos)
      << made.value().sql;
  EXPECT_NE(made.value().sql.find("(json_agg(_pgrst_row.*)->0)::text AS body"), std::string::npos);

  // With body off, the body column is NULL::text.
  statement_shape head;
  head.body = false;
  EXPECT_NE(read("specimens_v4", {}, false, head).value().sql.find("NULL::text AS body"),
            std::string::npos);
}

// An unknown column in select, a filter, a tree or order gives 42703 naming table.column. An
// unknown embed gives PGRST200. A filter prefixed with a path that the select does not embed gives
// PGRST108.
TEST(read_sql, names_what_the_schema_lacks) {
  struct missing_case {
    query_pairs query;
    const char* code;
    const char* message;
  };
  const std::vector<missing_case> cases = {
      {{{"select", "id,nope"}}, "42703", "column specimens_v4.nope does not exist"},
      {{{"nope", "eq.1"}}, "42703", "column specimens_v4.nope does not exist"},
      {{{"or", "(id.eq.1,nope.eq.2)"}}, "42703", "column specimens_v4.nope does not exist"},
      {{{"order", "nope.desc"}}, "42703", "column specimens_v4.nope does not exist"},
      {{{"select", "id,nope(*)"}},
       "PGRST200",
       "Could not find a relationship between 'specimens_v4' and 'nope' in the schema cache"},
      {{{"select", "id,care_logs(nope)"}}, "42703", "column care_logs.nope does not exist"},
      {{{"specimen.title", "eq.x"}},
       "PGRST108",
       "'specimen' is not an embedded resource in this request"},
  };
  for (const auto& wanted : cases) {
    const auto made = read("specimens_v4", wanted.query);
    ASSERT_FALSE(made.ok()) << made.value().sql;
    EXPECT_EQ(made.failure().body.at("code"), wanted.code);
    EXPECT_EQ(made.failure().body.at("message"), wanted.message);
  }
}

// The cases show how the page window is derived. With nothing given, the limit is the cap of 1000,
// and a limit of 5000 is also cut to 1000. Range 10-19 gives offset 10 and limit 10, and an open
// range from 2000 gives limit 1000. With limit 5 and range 0-9 the narrower 5 wins. Offset 5,
// limit 10 and range 0-7 give offset 5, limit 3 (rows 5, 6 and 7). An offset of 50 past the
// range's end gives limit 0. The largest int64 values must give limit 0 without overflowing.
TEST(page_window, takes_the_narrower_of_the_query_and_the_range_and_never_more_than_the_cap) {
  struct window_case {
    query_pairs query;
    std::optional<row_range> range;
    std::int64_t offset;
    std::int64_t limit;
  };
  const std::vector<window_case> cases = {
      {{}, std::nullopt, 0, 1000},
      {{{"limit", "5000"}}, std::nullopt, 0, 1000},
      {{{"limit", "20"}, {"offset", "40"}}, std::nullopt, 40, 20},
      {{}, row_range{10, 19}, 10, 10},
      {{}, row_range{2000, std::nullopt}, 2000, 1000},
      {{{"limit", "5"}}, row_range{0, 9}, 0, 5},
      {{{"offset", "5"}, {"limit", "10"}}, row_range{0, 7}, 5, 3},
      {{{"offset", "50"}, {"limit", "10"}}, row_range{0, 7}, 50, 0},
      {{{"offset", "9223372036854775807"}, {"limit", "9223372036854775807"}},
       row_range{9223372036854775806, 9223372036854775807},
       9223372036854775807,
       0},
  };
  for (const auto& wanted : cases) {
    const auto window = page_window(parsed(wanted.query), wanted.range, 1000);
    EXPECT_EQ(window.offset, wanted.offset);
    EXPECT_EQ(window.limit, wanted.limit);
  }
}

// Passes an empty shape; the builder returns a list of statements, one per row group.
result<std::vector<statement>, api_error> insert(std::string_view relation,
                                                 const query_pairs& query,
                                                 const preferences& prefer, const body_rows& body,
                                                 bool representation) {
  return build_insert(schema, table(relation), parsed(query), prefer, body, representation, {});
}

// The whole body is one $1::json parameter expanded by json_populate_recordset. Columns follow the
// given key list, not the order of the JSON text. Asking for a representation wraps the insert in
// pgrst_insert_0 with RETURNING, and the select, embeds included, runs over it.
TEST(write_sql, inserts_the_body_as_one_bound_json_value) {
  const body_rows body{R"([{"specimen_id":"s","action_type":"water"}])",
                       {{"action_type", "specimen_id"}}};
  const auto made = insert("care_logs", {}, {}, body, false);
  ASSERT_TRUE(made.ok()) << made.failure().body.dump();
  ASSERT_EQ(made.value().size(), 1u);
  EXPECT_EQ(made.value()[0].sql,
            "INSERT INTO \"public\".\"care_logs\" AS \"_0\" (\"action_type\", \"specimen_id\") "
            "SELECT _pgrst_body.\"action_type\", _pgrst_body.\"specimen_id\" FROM "
            "json_populate_recordset(NULL::\"public\".\"care_logs\", $1::json) AS _pgrst_body");
  EXPECT_EQ(made.value()[0].params, std::vector<db::param>{body.json});

  const auto returned =
      insert("care_logs", {{"select", "id,specimen:specimens_v4(display_name)"}}, {}, body, true);
  ASSERT_TRUE(returned.ok()) << returned.failure().body.dump();
  EXPECT_NE(returned.value()[0].sql.find("WITH pgrst_insert_0 AS (INSERT INTO "),
            std::string::npos);
  EXPECT_NE(returned.value()[0].sql.find(
                " RETURNING \"_0\".*), pgrst_source AS (SELECT * FROM pgrst_insert_0) SELECT "
                "NULL::bigint AS total, count(*) AS page_total, coalesce(json_agg(_pgrst_row.*), "
                "'[]')::text AS body FROM (SELECT \"_0\".\"id\" AS \"id\", (SELECT "
                "row_to_json(\"_1_row\".*)"),
            std::string::npos)
      << returned.value()[0].sql;
}

// merge-duplicates targets the on_conflict columns and sets each sent column from EXCLUDED. The
// check on "note" shows that a column the body lacked is not touched. ignore-duplicates without
// on_conflict targets ("id") with DO NOTHING. An unknown on_conflict name gives 42703.
TEST(write_sql, upserts_update_only_the_columns_that_were_sent) {
  preferences merge;
  merge.on_duplicate = preferences::resolution::merge_duplicates;
  const body_rows body{R"([{"specimen_id":"s","action":"water","until":"2024-05-01"}])",
                       {{"action", "specimen_id", "until"}}};
  const auto made =
      insert("care_snoozes", {{"on_conflict", "specimen_id,action"}}, merge, body, false);
  ASSERT_TRUE(made.ok()) << made.failure().body.dump();
  EXPECT_NE(made.value()[0].sql.find(
                " ON CONFLICT (\"specimen_id\", \"action\") DO UPDATE SET \"action\" = "
                "EXCLUDED.\"action\", \"specimen_id\" = EXCLUDED.\"specimen_id\", \"until\" = "
                "EXCLUDED.\"until\""),
            std::string::npos)
      << made.value()[0].sql;
  EXPECT_EQ(made.value()[0].sql.find("note"), std::string::npos);

  preferences ignore;
  ignore.on_duplicate = preferences::resolution::ignore_duplicates;
  const auto ignored = insert("care_snoozes", {}, ignore, body, false);
  EXPECT_NE(ignored.value()[0].sql.find(" ON CONFLICT (\"id\") DO NOTHING"), std::string::npos);
  const auto unknown = insert("care_snoozes", {{"on_conflict", "nope"}}, merge, body, false);
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.failure().body.at("code"), "42703");
}

// With missing keys taking defaults, each row gets its own statement that inserts only the keys it
// has. The row is picked from json_array_elements WITH ORDINALITY by its 1-based number, bound as
// "{1}", "{2}". The empty third row leaves both column lists empty.
TEST(write_sql, inserts_rows_by_the_keys_they_have_when_missing_keys_take_defaults) {
  preferences defaults;
  defaults.missing_default = true;
  const body_rows body{R"([{"action_type":"water"},{"action_type":"mist","specimen_id":"s"},{}])",
                       {{"action_type"}, {"action_type", "specimen_id"}, {}}};
  const auto made =
      insert("care_logs", {{"columns", "\"action_type\",\"specimen_id\""}}, defaults, body, false);
  ASSERT_TRUE(made.ok()) << made.failure().body.dump();
  ASSERT_EQ(made.value().size(), 3u);
  EXPECT_NE(made.value()[0].sql.find("(\"action_type\") SELECT _pgrst_body.\"action_type\" FROM "
                                     "json_array_elements($1::json) WITH ORDINALITY"),
            std::string::npos)
      << made.value()[0].sql;
  EXPECT_EQ(made.value()[0].params[1], "{1}");
  EXPECT_EQ(made.value()[1].params[1], "{2}");
  EXPECT_NE(made.value()[2].sql.find("AS \"_0\" SELECT  FROM"), std::string::npos);

  // Without that preference, rows must share one key set (PGRST102), and an unknown key is named
  // with its table.
  const body_rows mismatched{R"([{"a":1},{"b":2}])", {{"action_type"}, {"specimen_id"}}};
  const auto refused = insert("care_logs", {}, {}, mismatched, false);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.failure().body.at("code"), "PGRST102");
  const body_rows unknown{R"([{"nope":1}])", {{"nope"}}};
  EXPECT_EQ(insert("care_logs", {}, {}, unknown, false).failure().body.at("message"),
            "Could not find the 'nope' column of 'care_logs' in the schema cache");
}

// Filter parameters come first ($1, $2) and the body last ($3) as one json_populate_record. The
// returned rows are selected from pgrst_source.
TEST(write_sql, updates_and_deletes_only_the_filtered_rows) {
  const auto update =
      build_update(schema, table("notifications"), parsed({{"id", "in.(a,b)"}, {"select", "id"}}),
                   R"({"read":true})", {"read"}, true, {});
  ASSERT_TRUE(update.ok()) << update.failure().body.dump();
  EXPECT_EQ(update.value()->sql,
            "WITH pgrst_source AS (UPDATE \"public\".\"notifications\" AS \"_0\" SET \"read\" = "
            "_pgrst_body.\"read\" FROM json_populate_record(NULL::\"public\".\"notifications\", "
            "$3::json) AS _pgrst_body WHERE \"_0\".\"id\" IN ($1::uuid, $2::uuid) RETURNING "
            "\"_0\".*) SELECT NULL::bigint AS total, count(*) AS page_total, "
            "coalesce(json_agg(_pgrst_row.*), '[]')::text AS body FROM (SELECT \"_0\".\"id\" AS "
            "\"id\" FROM pgrst_source AS \"_0\") AS _pgrst_row");
  EXPECT_EQ(update.value()->params, texts({"a", "b", R"({"read":true})"}));

  // An empty set list yields no statement at all.
  const auto nothing_to_set =
      build_update(schema, table("notifications"), parsed({{"id", "eq.a"}}), "{}", {}, false, {});
  ASSERT_TRUE(nothing_to_set.ok());
  EXPECT_FALSE(nothing_to_set.value());

  const auto removal =
      build_delete(schema, table("care_logs"), parsed({{"id", "eq.7"}}), false, {});
  ASSERT_TRUE(removal.ok());
  EXPECT_EQ(removal.value().sql,
            "DELETE FROM \"public\".\"care_logs\" AS \"_0\" WHERE \"_0\".\"id\" = $1::bigint");

  // order plus limit on a delete picks the rows by ctid in a subquery aliased "_l", ordered and
  // limited there.
  const auto limited = build_delete(
      schema, table("care_logs"),
      parsed({{"specimen_id", "eq.s"}, {"order", "created_at.desc"}, {"limit", "1"}}), false, {});
  ASSERT_TRUE(limited.ok());
  EXPECT_EQ(limited.value().sql,
            "DELETE FROM \"public\".\"care_logs\" AS \"_0\" WHERE \"_0\".ctid = ANY "
            "(ARRAY(SELECT \"_l\".ctid FROM \"public\".\"care_logs\" AS \"_l\" WHERE "
            "\"_l\".\"specimen_id\" = $1::uuid ORDER BY \"_l\".\"created_at\" DESC LIMIT 1))");
}

// Looks up the function by argument names without the flag set, then builds the call under the
// usual page window.
result<statement, api_error> call(std::string_view name, const call_arguments& arguments,
                                  const query_pairs& query = {}, bool count = false) {
  auto match = find_function(schema, name, arguments.names, false);
  EXPECT_TRUE(match.ok()) << match.failure().body.dump();
  const auto request = parsed(query);
  return build_call(schema, match.value(), arguments, request,
                    page_window(request, std::nullopt, 1000), count, {});
}

// Posted JSON arguments are unpacked by json_to_record into the declared types, and each is passed
// by name from pgrst_args. The call sits in a MATERIALIZED CTE, and a scalar result is element 0
// of the aggregate.
TEST(call_sql, passes_named_arguments_through_a_json_record_of_their_declared_types) {
  const auto made = call("add", {false, R"({"a":1,"b":2})", {}, {"a", "b"}});
  ASSERT_TRUE(made.ok());
  EXPECT_EQ(made.value().sql,
            "WITH pgrst_args AS (SELECT * FROM json_to_record($1::json) AS _pgrst_a(\"a\" "
            "integer, \"b\" integer)), pgrst_call AS MATERIALIZED (SELECT "
            "\"public\".\"add\"(\"a\" := (SELECT \"a\" FROM pgrst_args), \"b\" := (SELECT \"b\" "
            "FROM pgrst_args)) AS pgrst_scalar), pgrst_source AS (SELECT * FROM pgrst_call) "
            "SELECT NULL::bigint AS total, count(*) AS page_total, "
            "(json_agg(_pgrst_row.pgrst_scalar)->0)::text AS body FROM pgrst_source AS "
            "_pgrst_row");

  // The leading true with query pairs binds each argument directly as its own typed parameter.
  const auto from_query = call("add", {true, "", {{"a", "1"}}, {"a"}});
  EXPECT_NE(from_query.value().sql.find("\"public\".\"add\"(\"a\" := $1::integer)"),
            std::string::npos)
      << from_query.value().sql;
}

// A set-returning function is read like a table from pgrst_call: filters, order, limit, embeds and
// the count all apply over it.
TEST(call_sql, treats_set_results_like_a_table_and_calls_void_functions_bare) {
  const auto made = call("live_specimens", {false, "{}", {}, {}},
                         {{"select", "id,logs:care_logs(id)"},
                          {"display_name", "ilike.*fern*"},
                          {"order", "created_at.desc"},
                          {"limit", "2"}},
                         true);
  ASSERT_TRUE(made.ok()) << made.failure().body.dump();
  const auto& sql = made.value().sql;
  EXPECT_NE(sql.find("pgrst_call AS MATERIALIZED (SELECT * FROM \"public\".\"live_specimens\"())"),
            std::string::npos)
      << sql;
  EXPECT_NE(sql.find("FROM pgrst_call AS \"_0\" WHERE \"_0\".\"display_name\" ILIKE $1 ORDER BY "
                     "\"_0\".\"created_at\" DESC LIMIT 2)"),
            std::string::npos)
      << sql;
  EXPECT_NE(sql.find("\"public\".\"care_logs\" AS \"_1\""), std::string::npos);
  EXPECT_NE(sql.find("(SELECT count(*) FROM pgrst_call AS \"_0\" WHERE"), std::string::npos);

  // A function returning a set of scalars is aliased to one pgrst_scalar column and aggregated
  // into an array.
  const auto names = call("specimen_names", {false, "{}", {}, {}});
  EXPECT_NE(names.value().sql.find("SELECT * FROM \"public\".\"specimen_names\"() AS "
                                   "_pgrst_f(pgrst_scalar)"),
            std::string::npos);
  EXPECT_NE(names.value().sql.find("coalesce(json_agg(_pgrst_row.pgrst_scalar), '[]')"),
            std::string::npos);

  // This call is written bare: after pgrst_args there is no result CTE and no body column.
  const auto merge =
      call("merge_notification_preferences", {false, R"({"p_patch":{"a":1}})", {}, {"p_patch"}});
  EXPECT_EQ(merge.value().sql,
            "WITH pgrst_args AS (SELECT * FROM json_to_record($1::json) AS "
            "_pgrst_a(\"p_patch\" jsonb)) SELECT "
            "\"public\".\"merge_notification_preferences\"(\"p_patch\" := (SELECT \"p_patch\" "
            "FROM pgrst_args))");

  // With no argument names and a non-object body, the whole body is passed as one $1::jsonb
  // argument.
  auto echo = find_function(schema, "echo", {"x"}, false).value();
  const auto whole = build_call(schema, echo, {false, "[1,2]", {}, {}}, parsed({}), {}, false, {});
  EXPECT_NE(whole.value().sql.find("\"public\".\"echo\"($1::jsonb)"), std::string::npos);
}

}  // namespace
}  // namespace fernholt::rest
