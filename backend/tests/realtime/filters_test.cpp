/*
 * Checks the row filter language and how rows are matched against it. parse_filter reads
 * comma-separated conditions, column=eq.value or column=in.(a,b), into a list of columns with
 * their values. It refuses other operators, an empty column and unclosed quotes or parentheses.
 * row_meets then holds only when every condition finds the row's column value among its values.
 */
#include "realtime/filters.h"

#include <gtest/gtest.h>

namespace fernholt::realtime {
namespace {

using nlohmann::json;

struct parse_case {
  const char* name;
  const char* text;
  bool ok;
  // Each expected condition is a column with its values: one for eq, one per list item for in.
  std::vector<row_condition> expected;
};

class ParseFilter : public testing::TestWithParam<parse_case> {};

TEST_P(ParseFilter, ReadsConditionsOrRefuses) {
  const parse_case& c = GetParam();
  auto parsed = parse_filter(c.text);
  // The error message is printed only when parsing failed.
  ASSERT_EQ(parsed.ok(), c.ok) << (parsed ? "" : parsed.error_message());
  if (c.ok) {
    EXPECT_EQ(parsed.value(), c.expected);
  }
}

// Only the dot after the operator splits off the value, so 1.2.3 stays whole. Quotes let a value
// hold commas, and a backslash escapes a quote or a backslash. After a closing quote only a comma
// or the end may follow, and a trailing comma is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFilter,
    testing::Values(parse_case{"empty", "", true, {}},
                    parse_case{"eq", "user_id=eq.4b5e", true, {{"user_id", {"4b5e"}}}},
                    parse_case{"eq_empty_value", "title=eq.", true, {{"title", {""}}}},
                    parse_case{"eq_keeps_dots", "version=eq.1.2.3", true, {{"version", {"1.2.3"}}}},
                    parse_case{"eq_quoted_comma", R"(title=eq."a,b")", true, {{"title", {"a,b"}}}},
                    parse_case{"eq_quoted_escapes",
                               R"(title=eq."say \"hi\" \\ ok")",
                               true,
                               {{"title", {R"(say "hi" \ ok)"}}}},
                    parse_case{"in", "id=in.(1,2,3)", true, {{"id", {"1", "2", "3"}}}},
                    parse_case{"in_one", "id=in.(7)", true, {{"id", {"7"}}}},
                    parse_case{"in_quoted", R"(kind=in.("a,b",c))", true, {{"kind", {"a,b", "c"}}}},
                    parse_case{"two_conditions",
                               "user_id=eq.u,kind=in.(a,b)",
                               true,
                               {{"user_id", {"u"}}, {"kind", {"a", "b"}}}},
                    parse_case{"neq_unsupported", "id=neq.1", false, {}},
                    parse_case{"gt_unsupported", "id=gt.1", false, {}},
                    parse_case{"no_operator", "user_id", false, {}},
                    parse_case{"no_column", "=eq.1", false, {}},
                    parse_case{"in_unclosed", "id=in.(1,2", false, {}},
                    parse_case{"quote_unclosed", R"(title=eq."abc)", false, {}},
                    parse_case{"trailing_comma", "id=eq.1,", false, {}},
                    parse_case{"text_after_quote", R"(title=eq."a"b)", false, {}}),
    [](const testing::TestParamInfo<parse_case>& each) { return each.param.name; });

struct match_case {
  const char* name;
  const char* filter;
  const char* row;
  bool meets;
};

class RowMeets : public testing::TestWithParam<match_case> {};

TEST_P(RowMeets, ComparesAsTheColumnsType) {
  const match_case& c = GetParam();
  // The filter text is compared with the row value by that value's JSON type. Numbers compare
  // numerically, so 5.0 meets 5. Booleans accept true and f. JSON text is parsed. Null and a
  // missing column never match. An empty filter matches any row.
  EXPECT_EQ(row_meets(parse_filter(c.filter).value(), json::parse(c.row)), c.meets);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowMeets,
    testing::Values(match_case{"text_equal", "user_id=eq.abc", R"({"user_id":"abc"})", true},
                    match_case{"text_differs", "user_id=eq.abc", R"({"user_id":"abd"})", false},
                    match_case{"integer", "n=eq.5", R"({"n":5})", true},
                    match_case{"integer_written_as_decimal", "n=eq.5.0", R"({"n":5})", true},
                    match_case{"integer_differs", "n=eq.6", R"({"n":5})", false},
                    match_case{"integer_vs_word", "n=eq.five", R"({"n":5})", false},
                    match_case{"decimal", "x=eq.0.5", R"({"x":0.5})", true},
                    match_case{"boolean_true", "read=eq.true", R"({"read":true})", true},
                    match_case{"boolean_t", "read=eq.f", R"({"read":false})", true},
                    match_case{"boolean_differs", "read=eq.false", R"({"read":true})", false},
                    match_case{"null_never_equal", "user_id=eq.null", R"({"user_id":null})", false},
                    match_case{"missing_column", "user_id=eq.abc", R"({"other":"abc"})", false},
                    match_case{"json_column", R"(doc=eq.{"a":1})", R"({"doc":{"a":1}})", true},
                    match_case{"in_hit", "n=in.(1,2,3)", R"({"n":2})", true},
                    match_case{"in_miss", "n=in.(1,2,3)", R"({"n":4})", false},
                    match_case{"in_text", "kind=in.(water,frost)", R"({"kind":"frost"})", true},
                    match_case{"all_conditions_hold", "user_id=eq.u,n=in.(1,2)",
                               R"({"user_id":"u","n":1})", true},
                    match_case{"one_condition_fails", "user_id=eq.u,n=in.(1,2)",
                               R"({"user_id":"v","n":1})", false},
                    match_case{"no_filter", "", R"({"user_id":"u"})", true}),
    [](const testing::TestParamInfo<match_case>& each) { return each.param.name; });

}  // namespace
}  // namespace fernholt::realtime
