/*
 * Checks how request headers become options. Prefer values are read from every Prefer header and
 * every comma-separated item. applied() reports the honoured ones in a fixed order, and unknown
 * ones are collected in invalid. The tests also cover when strict handling and max-affected refuse
 * a request, how Accept picks between an array, a single object and stripped nulls, how a Range
 * header becomes a row range, and which schemas the profile headers may name.
 */
#include "rest/preferences.h"

#include <gtest/gtest.h>

namespace fernholt::rest {
namespace {

// Adds one Prefer header per value, so several headers with the same name coexist.
http::header_map prefer(std::initializer_list<const char*> values) {
  http::header_map headers;
  for (const char* value : values) headers.emplace("Prefer", value);
  return headers;
}

TEST(preferences, read_from_every_prefer_header_and_every_comma_separated_item) {
  // The client appends one header per preference; a fetch joins them with ", ".
  const auto parsed = parse_preferences(prefer(
      {"resolution=merge-duplicates, count=exact", "missing=default", "return=representation"}));
  EXPECT_EQ(parsed.on_duplicate, preferences::resolution::merge_duplicates);
  EXPECT_EQ(parsed.count, preferences::counting::exact);
  EXPECT_TRUE(parsed.missing_default);
  EXPECT_EQ(parsed.return_pref, preferences::returned::representation);
  // applied() follows its own order (return, count, resolution, missing), not the order of the
  // request.
  EXPECT_EQ(parsed.applied(),
            "return=representation, count=exact, resolution=merge-duplicates, missing=default");
}

// Malformed or unknown items, and a tx item the server was not told to allow, land in invalid in
// request order. The count item with trailing text leaves counting at none.
TEST(preferences, keep_what_they_do_not_know_aside) {
  const auto parsed = parse_preferences(
      prefer({"tx=rollback,return=minimal", "count=exact; drop table x", "timezone=UTC"}));
  EXPECT_EQ(parsed.return_pref, preferences::returned::minimal);
  EXPECT_EQ(parsed.count, preferences::counting::none);
  EXPECT_EQ(parsed.tx, preferences::transaction_end::unspecified);
  EXPECT_EQ(parsed.applied(), "return=minimal");
  EXPECT_EQ(parsed.invalid,
            (std::vector<std::string>{"tx=rollback", "count=exact; drop table x", "timezone=UTC"}));
  // Lenient handling ignores them; strict handling refuses the request and names them.
  EXPECT_TRUE(check_strict(parsed));
  const auto strict = parse_preferences(prefer({"handling=strict, foo", "bar"}));
  const auto refused = check_strict(strict);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().status, 400U);
  EXPECT_EQ(refused.failure().body.at("code"), "PGRST122");
  EXPECT_EQ(refused.failure().body.at("details"), "Invalid preferences: foo, bar");
  EXPECT_EQ(parse_preferences({}).applied(), "");
}

// The second argument allows tx; when it is false, rollback is not applied and applied() omits it.
TEST(preferences, a_transaction_end_only_where_the_server_allows_it) {
  const auto allowed = parse_preferences(prefer({"tx=rollback, return=representation"}), true);
  EXPECT_TRUE(allowed.rolls_back());
  EXPECT_TRUE(allowed.invalid.empty());
  EXPECT_EQ(allowed.applied(), "return=representation, tx=rollback");
  const auto refused = parse_preferences(prefer({"tx=rollback, return=representation"}), false);
  EXPECT_FALSE(refused.rolls_back());
  EXPECT_EQ(refused.applied(), "return=representation");
}

struct bound_case {
  const char* header;
  std::int64_t affected;
  bool refused;
  const char* applied;
};

class max_affected : public testing::TestWithParam<bound_case> {};

// max-affected is enforced, and reported in applied(), only with handling=strict. The refusal
// details quote the affected row count.
TEST_P(max_affected, binds_only_under_strict_handling) {
  const auto parsed = parse_preferences(prefer({GetParam().header}));
  const auto checked = check_max_affected(parsed, GetParam().affected);
  EXPECT_EQ(!checked, GetParam().refused);
  if (!checked) {
    EXPECT_EQ(checked.failure().body.at("code"), "PGRST124");
    EXPECT_EQ(checked.failure().body.at("details"),
              "The query affects " + std::to_string(GetParam().affected) + " rows");
  }
  EXPECT_EQ(parsed.applied(), GetParam().applied);
}

// With 2 allowed, 2 rows pass and 3 are refused. max-affected=0 with strict handling refuses even
// one row.
INSTANTIATE_TEST_SUITE_P(
    preferences, max_affected,
    testing::Values(
        bound_case{"handling=strict, max-affected=2", 2, false, "handling=strict, max-affected=2"},
        bound_case{"handling=strict, max-affected=2", 3, true, "handling=strict, max-affected=2"},
        bound_case{"max-affected=2", 3, false, ""},
        bound_case{"handling=lenient, max-affected=0", 1, false, "handling=lenient"},
        bound_case{"handling=strict, max-affected=0", 1, true, "handling=strict, max-affected=0"}));

struct accept_case {
  std::optional<std::string_view> header;
  bool acceptable;
  bool single;
  bool stripped;
};

class accept_header : public ::testing::TestWithParam<accept_case> {};

TEST_P(accept_header, chooses_a_representation) {
  const auto chosen = negotiate_media(GetParam().header);
  ASSERT_EQ(chosen.ok(), GetParam().acceptable);
  if (!chosen) {
    EXPECT_EQ(chosen.failure().status, 406u);
    EXPECT_EQ(chosen.failure().body.at("code"), "PGRST107");
    return;
  }
  EXPECT_EQ(chosen.value().single_object, GetParam().single);
  EXPECT_EQ(chosen.value().strip_nulls, GetParam().stripped);
}

// Only JSON representations are accepted. The object type selects single_object, and
// ";nulls=stripped" sets strip_nulls on either the object or array type. Unmatched types give 406
// PGRST107.
INSTANTIATE_TEST_SUITE_P(
    preferences, accept_header,
    ::testing::Values(
        accept_case{std::nullopt, true, false, false}, accept_case{"*/*", true, false, false},
        accept_case{"application/json", true, false, false},
        accept_case{"application/vnd.pgrst.object+json", true, true, false},
        accept_case{"application/vnd.pgrst.object+json;nulls=stripped", true, true, true},
        accept_case{"application/vnd.pgrst.array+json;nulls=stripped", true, false, true},
        accept_case{"text/html, application/json;q=0.9", true, false, false},
        accept_case{"text/csv", false, false, false}));

// An unreadable header is ignored (ok with no range), but a readable one whose end is before its
// start is refused with 416. An open range has no last row.
TEST(range_header, reads_closed_and_open_ranges_and_ignores_what_it_cannot_read) {
  const auto closed = parse_range("0-9");
  ASSERT_TRUE(closed.ok() && closed.value());
  EXPECT_EQ(closed.value()->first, 0);
  EXPECT_EQ(closed.value()->last, 9);
  const auto open = parse_range("items=25-");
  ASSERT_TRUE(open.ok() && open.value());
  EXPECT_EQ(open.value()->first, 25);
  EXPECT_FALSE(open.value()->last);
  for (const char* unreadable : {"", "bytes", "a-b", "-5", "1-2-3"}) {
    const auto ignored = parse_range(unreadable);
    ASSERT_TRUE(ignored.ok()) << unreadable;
    EXPECT_FALSE(ignored.value()) << unreadable;
  }
  const auto inverted = parse_range("10-2");
  ASSERT_FALSE(inverted.ok());
  EXPECT_EQ(inverted.failure().status, 416u);
  EXPECT_EQ(inverted.failure().body.at("code"), "PGRST103");
}

// Both profile headers are checked. Any schema other than public gives 406 PGRST106 and names that
// schema.
TEST(profile_headers, expose_only_the_public_schema) {
  http::request incoming;
  EXPECT_TRUE(check_profile(incoming).ok());
  incoming.headers.emplace("Accept-Profile", "public");
  EXPECT_TRUE(check_profile(incoming).ok());
  incoming.headers.emplace("Content-Profile", "auth");
  const auto refused = check_profile(incoming);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.failure().status, 406u);
  EXPECT_EQ(refused.failure().body.at("code"), "PGRST106");
  EXPECT_EQ(refused.failure().body.at("message"), "Invalid schema: auth");
}

}  // namespace
}  // namespace fernholt::rest
