/*
 * Tests the two manifest response checks directly, with no network. check_manifest_head judges a
 * status and an optional declared length. check_manifest_body compares the bytes received with
 * that length. Each result is reduced to "passes" or its error text, so one string comparison
 * covers both outcomes.
 */
#include "release/manifest_response.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace fernholt::release {
namespace {

std::string outcome(const result<nothing>& checked) {
  return checked ? "passes" : checked.error_message();
}

struct head_case {
  const char* name;
  unsigned status;
  std::optional<std::int64_t> declared_length;
  const char* expected;
};

void PrintTo(const head_case& test, std::ostream* out) { *out << test.name; }

class check_manifest_head_test : public ::testing::TestWithParam<head_case> {};

TEST_P(check_manifest_head_test, JudgesTheHeadAlone) {
  EXPECT_EQ(outcome(check_manifest_head(GetParam().status, GetParam().declared_length)),
            GetParam().expected);
}

// Only statuses 200 through 299 pass, and status is judged before length: 503 with 2000000 reports
// the status, while 204 with the same length reports the size. Lengths up to 1048576 pass, 1048577
// fails, and an absent length passes.
INSTANTIATE_TEST_SUITE_P(
    Heads, check_manifest_head_test,
    ::testing::Values(head_case{"Ok", 200, 15, "passes"},
                      head_case{"NoLength", 200, std::nullopt, "passes"},
                      head_case{"LastSuccessful", 299, 0, "passes"},
                      head_case{"Informational", 199, 0, "releases.json: HTTP 199"},
                      head_case{"Redirect", 300, 0, "releases.json: HTTP 300"},
                      head_case{"NotFound", 404, 7, "releases.json: HTTP 404"},
                      head_case{"NoStatusAtAll", 0, std::nullopt, "releases.json: HTTP 0"},
                      head_case{"StatusBeforeLength", 503, 2000000, "releases.json: HTTP 503"},
                      head_case{"LargestPlausible", 200, 1048576, "passes"},
                      head_case{"OneByteOver", 200, 1048577,
                                "releases.json: 1048577 bytes is implausible for a manifest"},
                      head_case{"TwoMegabytes", 204, 2000000,
                                "releases.json: 2000000 bytes is implausible for a manifest"}),
    [](const auto& test) { return std::string(test.param.name); });

struct body_case {
  const char* name;
  std::uint64_t received;
  std::optional<std::int64_t> declared_length;
  const char* expected;
};

void PrintTo(const body_case& test, std::ostream* out) { *out << test.name; }

class check_manifest_body_test : public ::testing::TestWithParam<body_case> {};

TEST_P(check_manifest_body_test, RefusesACutBody) {
  EXPECT_EQ(outcome(check_manifest_body(GetParam().received, GetParam().declared_length)),
            GetParam().expected);
}

// A body passes when it matches its declared length, or when no length was declared, at any size.
// Falling short, even 0 of 1, is reported as a cut connection.
INSTANTIATE_TEST_SUITE_P(
    Bodies, check_manifest_body_test,
    ::testing::Values(body_case{"Whole", 100, 100, "passes"}, body_case{"Empty", 0, 0, "passes"},
                      body_case{"NoLengthAnySize", 5000000, std::nullopt, "passes"},
                      body_case{"CutShort", 11, 100, "Connection terminated unexpectedly"},
                      body_case{"NothingOfIt", 0, 1, "Connection terminated unexpectedly"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace fernholt::release
