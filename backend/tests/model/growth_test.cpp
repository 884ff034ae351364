// Where the plant's size is heading over the next 90 days.
#include "model/growth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fernholt::model {
namespace {

// today is a day number; now is noon of that day, 43200 seconds past its midnight.
constexpr std::int64_t today = 20000;
constexpr std::int64_t now = today * 86400 + 43200;

// Heights every `step` days up to today from a logistic curve with ceiling 40 cm, 10 cm today.
std::vector<size_on_day> logistic_heights(int count, int step) {
  std::vector<size_on_day> out;
  for (int i = count - 1; i >= 0; --i) {
    const double t = -static_cast<double>(i * step);
    out.push_back(
        {today + static_cast<std::int64_t>(t), 40 / (1 + 3 * std::exp(-0.02 * t)), std::nullopt});
  }
  return out;
}

TEST(growth, needs_two_sizes_of_a_measure) {
  EXPECT_FALSE(project_growth({}, today, now, 1));
  EXPECT_FALSE(project_growth({{today, 20.0, std::nullopt}}, today, now, 1));
  // Two entries, but one has only a height and the other only a leaf count, so neither measure has
  // two sizes.
  EXPECT_FALSE(
      project_growth({{today - 3, 20.0, std::nullopt}, {today, std::nullopt, 8.0}}, today, now, 1));
}

TEST(growth, a_plant_that_has_not_grown_is_projected_where_it_is) {
  const auto g = project_growth(
      {{today - 20, 30.0, 12.0}, {today - 10, 30.0, 12.0}, {today, 30.0, 12.0}}, today, now, 1);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->projected_height, 30);
  EXPECT_EQ(g->projected_leaf_count, 12);
  EXPECT_EQ(g->days_simulated, 90);
  EXPECT_EQ(g->projected_at, now + 90 * 86400);
  EXPECT_NEAR(g->growth_confidence, 0.5, 1e-9);  // three of the six sizes for full confidence
}

TEST(growth, a_logistic_run_levels_off_below_five_times_its_largest_size) {
  // Eight heights 10 days apart, from about 3.0 cm 70 days ago up to 10 cm today.
  const auto history = logistic_heights(8, 10);
  const auto g = project_growth(history, today, now, 1);
  ASSERT_TRUE(g && g->projected_height);
  const double latest = *history.back().height_cm;
  EXPECT_GT(*g->projected_height, latest);
  // The true curve reaches about 26.7 cm in 90 days.
  EXPECT_NEAR(*g->projected_height, 40 / (1 + 3 * std::exp(-0.02 * 90)), 2);
  EXPECT_GT(g->growth_confidence, 0.9);
}

TEST(growth, a_short_run_grows_at_half_its_recent_rate) {
  const auto g = project_growth({{today - 10, 10.0, std::nullopt}, {today, 11.0, std::nullopt}},
                                today, now, 1);
  ASSERT_TRUE(g && g->projected_height);
  // The rate works out to about 0.00953 per day; halved over 90 days it gives 11 · e^0.429 ≈ 16.9
  // cm.
  const double rate = std::log(1.1) / 10;
  EXPECT_NEAR(*g->projected_height, 11 * std::exp(rate * 0.5 * 90), 0.06);
}

TEST(growth, stress_and_rest_slow_it_and_it_never_shrinks) {
  const auto history = logistic_heights(6, 7);
  const auto full = project_growth(history, today, now, 1);
  const auto half = project_growth(history, today, now, 0.5);
  const auto none = project_growth(history, today, now, 0);
  ASSERT_TRUE(full && half && none);
  EXPECT_LT(*half->projected_height, *full->projected_height);
  // With a growth factor of 0 the projection should stay at today's 10 cm, within 0.051.
  EXPECT_NEAR(*none->projected_height, *history.back().height_cm, 0.051);
  const auto shrinking =
      project_growth({{today - 9, 14.0, 9.0}, {today, 12.0, 7.0}}, today, now, 1);
  ASSERT_TRUE(shrinking);
  EXPECT_EQ(shrinking->projected_height, 12);
  EXPECT_EQ(shrinking->projected_leaf_count, 7);
}

}  // namespace
}  // namespace fernholt::model
