/*
 * Tests closest_name, which picks the candidate nearest a wanted string. It returns nothing when
 * the wanted string is empty, when no candidate is close enough, or when there are no candidates.
 */
#include "rest/closest_name.h"

#include <gtest/gtest.h>

namespace fernholt::rest {
namespace {

struct closest_case {
  const char* wanted;
  std::vector<std::string> candidates;
  const char* closest;  // nullptr: none worth naming
};

class closest_names : public ::testing::TestWithParam<closest_case> {};

TEST_P(closest_names, name_the_likeliest_candidate_or_none) {
  const auto found = closest_name(GetParam().wanted, GetParam().candidates);
  if (GetParam().closest == nullptr) {
    // The streamed *found is evaluated only if the expectation fails, which is exactly when found
    // holds a value.
    EXPECT_FALSE(found.has_value()) << *found;
  } else {
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, GetParam().closest);
  }
}

// Argument lists are compared as plain strings too, so "(a, x)" is nearest "(a, b)". "qqq" is
// close to no candidate and gets nothing.
INSTANTIATE_TEST_SUITE_P(
    closest_name, closest_names,
    ::testing::Values(
        closest_case{"specimen_name", {"specimen_names", "add", "my_specimens"}, "specimen_names"},
        closest_case{"ADD_NUMBERS", {"add_numbers", "add_numberz"}, "add_numbers"},
        closest_case{"(a, x)", {"(a, b)", "(a, b, c)", "(p_id)"}, "(a, b)"},
        closest_case{"", {"add"}, nullptr},
        closest_case{"qqq", {"add_numbers", "echo_body"}, nullptr},
        closest_case{"anything", {}, nullptr}));

}  // namespace
}  // namespace fernholt::rest
