/*
 * Checks that every planning error caused by a name absent from the catalogue is flagged by
 * names_unknown_object, and that no other planning error is. It also pins the wording of the
 * errors for unknown relations, columns, relationships and functions. The helpers plan each kind
 * of request as its handler does, against one shared sample catalogue. Each helper reduces its
 * result to planned, either nothing or an api_error, so reads, writes and calls fit in one case
 * table. A parameterised suite then checks the function-not-found error against the body type the
 * call sent.
 */
#include "rest/unknown_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "rest/call_sql.h"
#include "rest/query_grammar.h"
#include "rest/read_sql.h"
#include "rest/resolve.h"
#include "rest/write_sql.h"
#include "test_catalogue.h"

namespace fernholt::rest {
namespace {

// Built once and shared by every case. The write helpers dereference find_relation("care_snoozes")
// directly, so they rely on that relation being in this catalogue.
const catalogue schema = testing::sample_catalogue();

using planned = result<nothing, api_error>;

// Drops the planned statement and keeps only its error, so builders with different result types
// can be compared uniformly.
template <class T>
planned outcome(const result<T, api_error>& made) {
  if (!made) return made.failure();
  return nothing{};
}

// EXPECT_TRUE does not stop the test, and a parse failure is reported with its error body. The
// case queries are meant to parse, so that any failure comes from planning.
table_query parsed(const query_pairs& query) {
  auto made = parse_table_query(query);
  EXPECT_TRUE(made.ok()) << made.failure().body.dump();
  return made.value();
}

// Each kind of request planned as its handler plans it: the relation first, then the statement.
planned read(std::string_view table, const query_pairs& query) {
  // An unknown table fails here, before the query is parsed or a statement is built.
  auto relation = resolve_relation(schema, table);
  if (!relation) return relation.failure();
  const table_query request = parsed(query);
  return outcome(build_read(schema, *relation.value(), request,
                            page_window(request, std::nullopt, 1000), false, {}));
}

// The body's keys are passed apart from its JSON text, so a case can name a missing column without
// writing it into "[{}]".
planned insert(const query_pairs& query, const std::vector<std::string>& keys,
               const preferences& prefer = {}) {
  const body_rows body{"[{}]", {keys}};
  return outcome(build_insert(schema, *schema.find_relation("care_snoozes"), parsed(query), prefer,
                              body, false, {}));
}

planned update(const query_pairs& query, const std::vector<std::string>& keys) {
  return outcome(build_update(schema, *schema.find_relation("care_snoozes"), parsed(query), "{}",
                              keys, false, {}));
}

planned remove(const query_pairs& query) {
  return outcome(
      build_delete(schema, *schema.find_relation("care_snoozes"), parsed(query), false, {}));
}

planned call(std::string_view name, const std::vector<std::string>& arguments,
             const query_pairs& query) {
  // Looks up the function by its argument names. A missing name or an unmatched set of arguments
  // fails here, before build_call runs.
  auto match = find_function(schema, name, arguments, false);
  if (!match) return match.failure();
  return outcome(build_call(schema, match.value(), {}, parsed(query), {}, false, {}));
}

// The conflict-column case plans its insert with the merge-duplicates resolution set here.
preferences merging() {
  preferences prefer;
  prefer.on_duplicate = preferences::resolution::merge_duplicates;
  return prefer;
}

struct planning_case {
  const char* what;
  std::function<planned()> plan;
  const char* code;
  bool unknown_name;  // worth planning again with the catalogue read afresh
};

// Every name a request can use that the catalogue may lack, and the planning errors that are about
// something else: only the first kind sends a request to read the catalogue again.
TEST(unknown_names, are_told_from_every_other_planning_error) {
  // The first fifteen cases name something the catalogue lacks and expect true. The last three
  // fail for other reasons and expect false.
  const std::vector<planning_case> cases = {
      {"table", [] { return read("no_such_table", {}); }, "PGRST205", true},
      {"selected column",
       [] {
         return read("specimens_v4", {{"select", "id,nope"}});
       },
       "42703", true},
      {"filtered column",
       [] {
         return read("specimens_v4", {{"nope", "eq.1"}});
       },
       "42703", true},
      {"column inside or",
       [] {
         // The unknown column sits inside not.and within or, so nested logic trees must be
         // searched too.
         return read("specimens_v4", {{"or", "(id.eq.1,not.and(nope.eq.2))"}});
       },
       "42703", true},
      {"ordered column",
       [] {
         return read("specimens_v4", {{"order", "nope.desc"}});
       },
       "42703", true},
      {"embedded table",
       [] {
         return read("specimens_v4", {{"select", "id,nope(*)"}});
       },
       "PGRST200", true},
      {"embedded column",
       [] {
         return read("specimens_v4", {{"select", "id,care_logs(nope)"}});
       },
       "42703", true},
      {"embedded filter",
       [] {
         return read("specimens_v4", {{"select", "id,care_logs(id)"}, {"care_logs.nope", "eq.1"}});
       },
       "42703", true},
      {"embedding from rows of no table",
       [] {
         // care_plan_today's rows have an empty relation name, so no relationship can be found
         // from them. This counts as an unknown name.
         return call("care_plan_today", {}, {{"select", "out_action,specimens_v4(id)"}});
       },
       "PGRST200", true},
      {"function", [] { return call("no_such_function", {}, {}); }, "PGRST202", true},
      {"function argument",
       [] {
         // No add overload takes parameters a and nope, so the lookup itself fails.
         return call("add", {"a", "nope"}, {});
       },
       "PGRST202", true},
      {"column of a function's rows",
       [] {
         return call("care_plan_today", {}, {{"select", "nope"}});
       },
       "42703", true},
      {"inserted column", [] { return insert({}, {"nope"}); }, "PGRST204", true},
      {"conflict column",
       [] {
         return insert({{"on_conflict", "nope"}}, {"id"}, merging());
       },
       "42703", true},
      {"updated column",
       [] {
         return update({{"id", "eq.1"}}, {"nope"});
       },
       "PGRST204", true},
      {"deleted rows' filter",
       [] {
         return remove({{"nope", "eq.1"}});
       },
       "42703", true},

      {"two relationships",
       [] {
         // Both names exist, but notifications has two foreign keys to specimens_v4, so the embed
         // is ambiguous. Reading the catalogue again would not resolve it.
         return read("notifications", {{"select", "specimens_v4(id)"}});
       },
       "PGRST201", false},
      {"filter on a resource not embedded",
       [] {
         // care_logs exists but is not selected as an embed, so the filter has nothing to apply
         // to.
         return read("specimens_v4", {{"care_logs.id", "eq.1"}});
       },
       "PGRST108", false},
      {"rows with different keys",
       [] {
         // The first row has key id and the second has key note. Rows with differing keys are
         // rejected before any column lookup.
         const body_rows body{"[{}, {}]", {{"id"}, {"note"}}};
         return outcome(
             build_insert(schema, *schema.find_relation("care_snoozes"), {}, {}, body, false, {}));
       },
       "PGRST102", false},
  };
  for (const auto& wanted : cases) {
    const planned made = wanted.plan();
    // ASSERT_FALSE ends the whole test at the first case that plans successfully. Later cases then
    // go unchecked.
    ASSERT_FALSE(made.ok()) << wanted.what;
    EXPECT_EQ(made.failure().body.at("code"), wanted.code) << wanted.what;
    EXPECT_EQ(names_unknown_object(made.failure()), wanted.unknown_name) << wanted.what;
  }
}

TEST(unknown_names, are_worded_as_the_client_library_expects) {
  EXPECT_EQ(unknown_relation("plants").body.at("message"),
            "Could not find the table 'public.plants' in the schema cache");
  EXPECT_EQ(unknown_relation("plants").status, 404U);
  EXPECT_EQ(unknown_column("plants", "x").body.at("message"), "column plants.x does not exist");
  EXPECT_EQ(unknown_written_column("plants", "x").body.at("message"),
            "Could not find the 'x' column of 'plants' in the schema cache");
  const api_error relationship = unknown_relationship("a", "b", "k");
  EXPECT_EQ(relationship.body.at("message"),
            "Could not find a relationship between 'a' and 'b' in the schema cache");
  EXPECT_EQ(relationship.body.at("details"),
            "Searched for a foreign key relationship between 'a' and 'b' using the hint 'k' in "
            "the schema 'public', but no matches were found.");
}

struct missing_function_case {
  std::vector<std::string> arguments;
  call_body body;
  std::optional<std::string> suggestion;
  const char* message;
  const char* details;
  const char* hint;  // nullptr: null
};

class missing_functions : public ::testing::TestWithParam<missing_function_case> {};

// The same function name, add, is reported in every case. Only the argument names, body type and
// suggestion vary.
TEST_P(missing_functions, say_what_was_searched_for_by_the_body_the_call_sent) {
  const auto& wanted = GetParam();
  const api_error function =
      unknown_function("add", wanted.arguments, wanted.body, wanted.suggestion);
  EXPECT_EQ(function.status, 404U);
  EXPECT_EQ(function.body.at("code"), "PGRST202");
  EXPECT_EQ(function.body.at("message"), wanted.message);
  EXPECT_EQ(function.body.at("details"), wanted.details);
  if (wanted.hint == nullptr) {
    EXPECT_TRUE(function.body.at("hint").is_null());
  } else {
    EXPECT_EQ(function.body.at("hint"), wanted.hint);
  }
}

// With a json body, the details list the argument names and also mention a single unnamed
// json/jsonb parameter. A query body omits that alternative. Text and octets bodies name the
// function without parentheses and describe one unnamed text or bytea parameter. A missing
// suggestion makes the hint null. A suggestion such as sum is placed after public. exactly as
// given.
INSTANTIATE_TEST_SUITE_P(
    unknown_names, missing_functions,
    ::testing::Values(
        missing_function_case{
            {"a", "c"},
            call_body::json,
            "add(a, b)",
            "Could not find the function public.add(a, c) in the schema cache",
            "Searched for the function public.add with parameters a, c or with a single unnamed "
            "json/jsonb parameter, but no matches were found in the schema cache.",
            "Perhaps you meant to call the function public.add(a, b)"},
        missing_function_case{{},
                              call_body::json,
                              std::nullopt,
                              "Could not find the function public.add() in the schema cache",
                              "Searched for the function public.add without parameters or with a "
                              "single unnamed json/jsonb parameter, but no matches were found in "
                              "the schema cache.",
                              nullptr},
        missing_function_case{{"a"},
                              call_body::query,
                              "sum",
                              "Could not find the function public.add(a) in the schema cache",
                              "Searched for the function public.add with parameters a, but no "
                              "matches were found in the schema cache.",
                              "Perhaps you meant to call the function public.sum"},
        missing_function_case{{},
                              call_body::text,
                              std::nullopt,
                              "Could not find the function public.add in the schema cache",
                              "Searched for the function public.add with a single unnamed text "
                              "parameter, but no matches were found in the schema cache.",
                              nullptr},
        missing_function_case{{},
                              call_body::octets,
                              std::nullopt,
                              "Could not find the function public.add in the schema cache",
                              "Searched for the function public.add with a single unnamed bytea "
                              "parameter, but no matches were found in the schema cache.",
                              nullptr}));

}  // namespace
}  // namespace fernholt::rest
