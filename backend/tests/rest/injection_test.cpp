/*
 * Sends a string holding quotes, a statement separator, DROP and a comment marker through every
 * place a request can reach SQL. The places are names, logic trees, filter values, aliases, casts,
 * write bodies, columns, on_conflict and function calls. Each place must either refuse the request
 * or produce a statement in which the string stays inside quoting or among the bound parameters.
 * bare_sql strips quoted spans so that expect_inert can look for the markers only where PostgreSQL
 * would read them as SQL.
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
// Holds both quote kinds, a semicolon, DROP and "--", so that any escape from quoting leaves a
// marker for expect_inert to find.
const std::string attack = "x\"'); DROP TABLE specimens_v4; --";

// The statement with every double-quoted identifier and single-quoted literal taken out: what
// PostgreSQL reads as SQL. An attack that escaped its quoting would show up here.
std::string bare_sql(const std::string& sql) {
  std::string out;
  // For example, `"a""b" x` yields " x": the doubled quote is skipped over inside the identifier,
  // and the outer ++i steps past the closing quote. An unclosed quote drops the rest of the
  // statement.
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char quote = sql[i];
    if (quote != '"' && quote != '\'') {
      out += sql[i];
      continue;
    }
    // Skip to the closing quote; a doubled quote stays inside.
    for (++i; i < sql.size(); ++i) {
      if (sql[i] != quote) continue;
      if (i + 1 < sql.size() && sql[i + 1] == quote) {
        ++i;
        continue;
      }
      break;
    }
  }
  return out;
}

// Fails if DROP, a semicolon or a comment marker appears outside quoting in the statement.
void expect_inert(const statement& made) {
  const std::string bare = bare_sql(made.sql);
  EXPECT_EQ(bare.find("DROP"), std::string::npos) << made.sql;
  EXPECT_EQ(bare.find(';'), std::string::npos) << made.sql;
  EXPECT_EQ(bare.find("--"), std::string::npos) << made.sql;
}

// Builds a counted read of notifications with no Range header and a page cap of 1000, returning
// the grammar error itself when parsing fails.
result<statement, api_error> read(const query_pairs& query) {
  auto parsed = parse_table_query(query);
  if (!parsed) return parsed.failure();
  return build_read(schema, *schema.find_relation("notifications"), parsed.value(),
                    page_window(parsed.value(), std::nullopt, 1000), true, {});
}

// Names are looked up in the catalogue: an attack in a name is an unknown name.
TEST(injection, through_names_is_refused_as_unknown) {
  // The attack string is placed as a select column, a quoted select name, an embed hint, a quoted
  // embed name, a filter column, a column inside a tree, an order column and an embedded filter
  // name. Every one must be refused.
  const std::vector<query_pairs> named = {
      {{"select", "id," + attack}},
      {{"select", "\"" + attack + "\""}},
      {{"select", "id,specimens_v4!" + attack + "(*)"}},
      {{"select", "id,\"" + attack + "\"(*)"}},
      {{attack, "eq.1"}},
      {{"or", "(" + attack + ".eq.1)"}},
      {{"order", "\"" + attack + "\".desc"}},
      {{"select", "id,specimen:specimens_v4!notifications_specimen_id_fkey(*)"},
       {"specimen." + attack, "eq.1"}},
  };
  for (const auto& query : named) {
    const auto made = read(query);
    // The statement is streamed only when the read wrongly succeeded, so value() is reached only
    // on an ok result.
    EXPECT_FALSE(made.ok()) << made.value().sql;
  }
}

// Unquoted inside a logic tree, an attack breaks the grammar.
TEST(injection, through_unquoted_tree_values_is_refused) {
  // In the tree the unquoted value stops at the first ")", which closes or(...) early. The ";
  // DROP..." that follows is then neither "," nor ")", so parsing fails with PGRST100.
  const auto made = read({{"and", "(title.eq.a,or(title.eq.'); DROP TABLE specimens_v4; --))"}});
  ASSERT_FALSE(made.ok()) << made.value().sql;
  EXPECT_EQ(made.failure().body.at("code"), "PGRST100");
}

// Values are bound: they appear among the parameters and nowhere in the statement.
TEST(injection, through_values_stays_in_the_parameters) {
  // The in and or cases quote the value and escape its inner quote with a backslash, so the whole
  // attack stays one value inside the grammar.
  const std::vector<query_pairs> valued = {
      {{"title", "eq." + attack}},
      {{"title", "like.*" + attack}},
      {{"title", "not.ilike." + attack}},
      {{"title", "in.(a,\"" + std::string("x\\\"'); DROP TABLE specimens_v4; --") + "\")"}},
      {{"or", "(title.eq.\"" + std::string("x\\\"'); DROP TABLE specimens_v4; --") + "\")"}},
      {{"select", "id,specimen:specimens_v4!notifications_specimen_id_fkey(*)"},
       {"specimen.display_name", "eq." + attack}},
  };
  for (const auto& query : valued) {
    const auto made = read(query);
    ASSERT_TRUE(made.ok()) << made.failure().body.dump();
    expect_inert(made.value());
    // Null parameters are skipped; at least one parameter must carry the attack text, proving the
    // value was bound rather than dropped.
    bool bound = false;
    for (const auto& param : made.value().params) {
      bound = bound || (param && param->find("DROP TABLE") != std::string::npos);
    }
    EXPECT_TRUE(bound) << made.value().sql;
  }
}

// A name as the select grammar quotes it.
std::string select_quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Aliases name the output and reach the statement, always as one quoted identifier.
TEST(injection, through_aliases_stays_one_quoted_identifier) {
  // The last two aliases hold doubled and single quotes. In SQL each quote inside an alias must be
  // doubled, so the alias `"` must appear as `AS """"`.
  for (const std::string& alias : {attack, std::string("a\"\"b"), std::string("\"")}) {
    const std::string wrapped = select_quoted(alias);
    const auto made = read({{"select", wrapped + ":id," + wrapped +
                                           ":specimens_v4!notifications_specimen_id_fkey(*)"}});
    ASSERT_TRUE(made.ok()) << made.failure().body.dump();
    expect_inert(made.value());
    std::string quoted = "\"";
    for (char c : alias) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    EXPECT_NE(made.value().sql.find("AS " + quoted), std::string::npos) << made.value().sql;
  }
}

// Both the separator after a valid type and a trailing word make the cast type unknown.
TEST(injection, through_casts_is_refused) {
  for (const char* select : {"id::text); DROP TABLE specimens_v4; --", "id::text DROP"}) {
    const auto made = read({{"select", select}});
    EXPECT_FALSE(made.ok()) << made.value().sql;
  }
}

// Hostile body keys, columns and update keys are unknown columns (PGRST204). A hostile on_conflict
// name gives 42703. A hostile value inside the body stays in the bound JSON, and front() is the
// only statement checked.
TEST(injection, through_writes_is_refused_or_bound) {
  const auto& snoozes = *schema.find_relation("care_snoozes");
  preferences merge;
  merge.on_duplicate = preferences::resolution::merge_duplicates;
  const body_rows hostile_keys{"[{\"" + std::string("x\\\"); DROP TABLE t; --") + "\":1}]",
                               {{attack}}};
  EXPECT_EQ(
      build_insert(schema, snoozes, {}, {}, hostile_keys, false, {}).failure().body.at("code"),
      "PGRST204");

  table_query columns;
  columns.columns = std::vector<std::string>{"action", attack};
  const body_rows plain{R"([{"action":"water"}])", {{"action"}}};
  EXPECT_EQ(build_insert(schema, snoozes, columns, {}, plain, false, {}).failure().body.at("code"),
            "PGRST204");

  table_query conflict;
  conflict.on_conflict = {attack};
  EXPECT_EQ(
      build_insert(schema, snoozes, conflict, merge, plain, false, {}).failure().body.at("code"),
      "42703");

  const body_rows hostile_values{"[{\"action\":\"" + std::string("'); DROP TABLE t; --") + "\"}]",
                                 {{"action"}}};
  const auto inserted = build_insert(schema, snoozes, {}, merge, hostile_values, true, {});
  ASSERT_TRUE(inserted.ok());
  expect_inert(inserted.value().front());

  EXPECT_EQ(build_update(schema, snoozes, {}, "{}", {attack}, false, {}).failure().body.at("code"),
            "PGRST204");
}

// A hostile function name or argument name finds no function (PGRST202). A hostile argument value,
// whether posted as JSON or given as a query pair, stays bound.
TEST(injection, through_functions_and_arguments_is_refused_or_bound) {
  EXPECT_EQ(find_function(schema, attack, {}, false).failure().body.at("code"), "PGRST202");
  EXPECT_EQ(find_function(schema, "add", {"a", attack}, false).failure().body.at("code"),
            "PGRST202");

  const auto match = find_function(schema, "add", {"a"}, false).value();
  const call_arguments posted{
      false, "{\"a\":\"" + std::string("1); DROP TABLE t; --") + "\"}", {}, {"a"}};
  const auto made = build_call(schema, match, posted, {}, {}, false, {});
  ASSERT_TRUE(made.ok());
  expect_inert(made.value());
  const call_arguments queried{true, "", {{"a", "1); DROP TABLE t; --"}}, {"a"}};
  const auto from_query = build_call(schema, match, queried, {}, {}, false, {});
  ASSERT_TRUE(from_query.ok());
  expect_inert(from_query.value());
}

}  // namespace
}  // namespace fernholt::rest
