/*
 * Checks how a client's binding entry becomes a binding and which database changes it then wants.
 * parse_binding takes the entry's JSON and an id. It either returns a binding whose echo is the
 * entry with that id added, or fails with a message naming the problem. binding_wants then
 * compares a binding's event, schema, table and filter with a change built from one fixed row.
 */
#include "realtime/bindings.h"

#include <gtest/gtest.h>

namespace fernholt::realtime {
namespace {

using nlohmann::json;

struct parse_case {
  const char* name;
  const char* entry;
  const char* problem;  // nullptr: accepted
};

class ParseBinding : public testing::TestWithParam<parse_case> {};

TEST_P(ParseBinding, AcceptsOrNamesTheProblem) {
  const parse_case& c = GetParam();
  auto parsed = parse_binding(json::parse(c.entry), 4);
  if (!c.problem) {
    ASSERT_TRUE(parsed) << parsed.error_message();
    // The reply echoes the entry exactly, so the client can pair it with its own.
    json echoed = json::parse(c.entry);
    // The expected echo is the entry with the id passed to parse_binding added, here 4.
    echoed["id"] = 4;
    EXPECT_EQ(parsed.value().echo, echoed);
    return;
  }
  ASSERT_FALSE(parsed);
  // Only a fragment of the message is checked, so the wording around it can change.
  EXPECT_NE(parsed.error_message().find(c.problem), std::string::npos) << parsed.error_message();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseBinding,
    testing::Values(
        parse_case{
            "insert_with_filter",
            R"({"event":"INSERT","schema":"public","table":"notifications","filter":"user_id=eq.u"})",
            nullptr},
        parse_case{"every_event", R"({"event":"*","schema":"public","table":"t"})", nullptr},
        parse_case{"lower_case_event", R"({"event":"delete","schema":"public","table":"t"})",
                   nullptr},
        parse_case{"whole_schema", R"({"event":"*","schema":"public"})", nullptr},
        parse_case{"unknown_event", R"({"event":"TRUNCATE","schema":"public","table":"t"})",
                   "event must be"},
        parse_case{"no_schema", R"({"event":"*","table":"t"})", "schema"},
        parse_case{"filter_without_table", R"({"event":"*","schema":"public","filter":"a=eq.1"})",
                   "needs a table"},
        parse_case{"bad_filter", R"({"event":"*","schema":"public","table":"t","filter":"a=gt.1"})",
                   "unsupported filter operator"},
        parse_case{"table_not_text", R"({"event":"*","schema":"public","table":5})",
                   "must be text"},
        parse_case{"not_an_object", R"("INSERT")", "must be an object"}),
    [](const testing::TestParamInfo<parse_case>& each) { return each.param.name; });

// wanted is the expected answer of binding_wants for a change of this type on this table in schema
// public.
struct wants_case {
  const char* name;
  const char* entry;
  const char* type;
  const char* table;
  bool wanted;
};

class BindingWants : public testing::TestWithParam<wants_case> {};

TEST_P(BindingWants, MatchesEventTableAndFilter) {
  const wants_case& c = GetParam();
  // Every row's entry is valid, since value() is taken without a check.
  const binding wanted = parse_binding(json::parse(c.entry), 1).value();
  const json row = {{"id", 1}, {"user_id", "u"}};
  // DELETE carries only the old row and INSERT only the new one, while UPDATE carries both. So a
  // filter on a deleted row must be checked against the old values, as the last row does.
  const bool deleted = std::string(c.type) == "DELETE";
  const change changed{"public",
                       c.table,
                       c.type,
                       "t",
                       deleted ? json() : row,
                       std::string(c.type) == "INSERT" ? json() : row};
  // A binding with no table takes every table in its schema, and schema '*' takes every schema.
  EXPECT_EQ(binding_wants(wanted, changed), c.wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BindingWants,
    testing::Values(
        wants_case{"same_event", R"({"event":"INSERT","schema":"public","table":"n"})", "INSERT",
                   "n", true},
        wants_case{"other_event", R"({"event":"INSERT","schema":"public","table":"n"})", "UPDATE",
                   "n", false},
        wants_case{"any_event", R"({"event":"*","schema":"public","table":"n"})", "DELETE", "n",
                   true},
        wants_case{"other_table", R"({"event":"*","schema":"public","table":"n"})", "INSERT", "m",
                   false},
        wants_case{"whole_schema", R"({"event":"*","schema":"public"})", "INSERT", "m", true},
        wants_case{"other_schema", R"({"event":"*","schema":"private","table":"n"})", "INSERT", "n",
                   false},
        wants_case{"every_schema", R"({"event":"*","schema":"*"})", "INSERT", "n", true},
        wants_case{"filter_holds",
                   R"({"event":"*","schema":"public","table":"n","filter":"user_id=eq.u"})",
                   "UPDATE", "n", true},
        wants_case{"filter_fails",
                   R"({"event":"*","schema":"public","table":"n","filter":"user_id=eq.v"})",
                   "INSERT", "n", false},
        wants_case{"deleted_row_filtered_on_old_values",
                   R"({"event":"DELETE","schema":"public","table":"n","filter":"user_id=eq.u"})",
                   "DELETE", "n", true}),
    [](const testing::TestParamInfo<wants_case>& each) { return each.param.name; });

}  // namespace
}  // namespace fernholt::realtime
