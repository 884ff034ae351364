// What the plant faces next and how to feed it, from the model's own state.
#include "model/outlook.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/feeding_advice.h"

namespace fernholt::model {
namespace {

// Baseline plant for every table: vitality 85, water level w at 0.8, drying 0.05 a day. The
// 'nothing' row and the first opportunity check expect it to raise no risk and offer no
// opportunity, so each case only adds what it tests.
outlook_facts calm() {
  outlook_facts f;
  f.vitality.score = 85;
  f.w = 0.8;
  f.rate_per_day = 0.05;
  return f;
}

// One row per trend. Score and per_day feed the vitality, and lowest_w and temperature_c fill the
// single recent day that a decline's cause is read from. A missing direction means trend_of must
// return nothing, as for the row with no score.
struct trend_case {
  std::optional<double> score;
  double per_day;
  double lowest_w;
  double temperature_c;
  std::optional<std::string> direction;
  std::string observation;
};

class trend_table : public ::testing::TestWithParam<trend_case> {};

TEST_P(trend_table, follows_the_week_of_the_score) {
  const trend_case& c = GetParam();
  outlook_facts f = calm();
  f.vitality.score = c.score;
  f.vitality.trend_per_day = c.per_day;
  // Only the second and third values of this day vary by row. In the rows, a low of 0.3 is blamed
  // on dry soil, 4 °C on the cold, and 0.9 at 21 °C on nothing.
  f.recent_days = {{1, c.lowest_w, c.temperature_c, false, 0}};
  const auto trend = trend_of(f);
  // This is checked first, so *c.direction below is only read when both sides have a trend. In
  // every row the quoted points are six times per_day: 2 gives 12, -2.5 gives 15, -1.5 gives 9. A
  // rise of 0.5 a day still reads as stable.
  ASSERT_EQ(trend.has_value(), c.direction.has_value());
  if (!trend) return;
  EXPECT_EQ(trend->direction, *c.direction);
  EXPECT_EQ(trend->observation, c.observation);
}

INSTANTIATE_TEST_SUITE_P(
    outlook, trend_table,
    ::testing::Values(
        trend_case{std::nullopt, -3, 0.1, 21, std::nullopt, ""},
        trend_case{80, 0.5, 0.9, 21, "stable", "Vitality has held steady over the past week."},
        trend_case{80, 2, 0.9, 21, "improving",
                   "Vitality is rising: up about 12 points over the past week."},
        trend_case{60, -2.5, 0.3, 21, "declining",
                   "Vitality is falling: down about 15 points over the past week, mostly from "
                   "dry soil."},
        trend_case{60, -1.5, 0.9, 4, "declining",
                   "Vitality is falling: down about 9 points over the past week, mostly from the "
                   "cold."},
        trend_case{60, -1.5, 0.9, 21, "declining",
                   "Vitality is falling: down about 9 points over the past week."}));

// Each row adds one more trouble to a calm plant; the most pressing one is named.
struct risk_case {
  const char* name;
  // Applied to a fresh copy of calm(), so one row's changes never carry into the next.
  std::function<void(outlook_facts&)> change;
  // Expected opening of the risk text; nullopt means no risk is found. Each row keeps an earlier
  // trouble and adds a more pressing one, so the rows run in order of priority.
  std::optional<std::string> starts_with;
};

class risk_table : public ::testing::TestWithParam<risk_case> {};

TEST_P(risk_table, names_the_most_pressing) {
  outlook_facts f = calm();
  GetParam().change(f);
  const auto risk = next_likely_risk(f);
  ASSERT_EQ(risk.has_value(), GetParam().starts_with.has_value()) << GetParam().name;
  if (risk) {
    // rfind from position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(risk->rfind(*GetParam().starts_with, 0), 0U) << *risk;
  }
}

INSTANTIATE_TEST_SUITE_P(
    outlook, risk_table,
    ::testing::Values(
        risk_case{"nothing", [](outlook_facts&) {}, std::nullopt},
        // A week of ordinary drying ahead is the watering schedule's business, not a risk.
        risk_case{"due in a week",
                  [](outlook_facts& f) {
                    f.w = 0.5;
                    f.rate_per_day = 0.05;
                  },
                  std::nullopt},
        risk_case{"hungry", [](outlook_facts& f) { f.hungry = true; }, "It has gone long"},
        risk_case{"pot full of roots",
                  [](outlook_facts& f) {
                    f.hungry = true;
                    f.repotting_needed = true;
                  },
                  "Roots may be filling"},
        risk_case{"too dim",
                  [](outlook_facts& f) {
                    f.repotting_needed = true;
                    f.light = lighting_assessment{"insufficient", false, ""};
                  },
                  "Too little light"},
        risk_case{"unsure schedule",
                  [](outlook_facts& f) {
                    f.light = lighting_assessment{"excessive", false, ""};
                    f.watering_confidence = 0.2;
                  },
                  "Its watering estimate is uncertain"},
        risk_case{"dry in two days",
                  [](outlook_facts& f) {
                    f.watering_confidence = 0.2;
                    f.w = 0.25;
                    f.rate_per_day = 0.05;
                  },
                  "Its soil runs critically dry in about"},
        risk_case{"dry now", [](outlook_facts& f) { f.w = 0.1; }, "Its soil is critically dry"},
        risk_case{"indoors the forecast does not count",
                  [](outlook_facts& f) { f.forecast_low_c = -5; }, std::nullopt},
        risk_case{"frost outdoors",
                  [](outlook_facts& f) {
                    // The soil is as dry as in 'dry now', yet once the plant is outdoors the cold
                    // forecast is named first. The -5 °C row shows that indoors the forecast
                    // yields nothing.
                    f.w = 0.1;
                    f.outdoors = true;
                    f.forecast_low_c = -2;
                  },
                  "Cold nights ahead"},
        risk_case{"heat outdoors",
                  [](outlook_facts& f) {
                    f.w = 0.1;
                    f.outdoors = true;
                    f.temp_max_c = 30;
                    // A forecast high above temp_max_c outranks critically dry soil.
                    f.forecast_high_c = 34;
                  },
                  "Hot days ahead"}),
    [](const auto& row) {
      std::string name = row.param.name;
      // Test names may hold only letters, digits and underscores. The cast keeps isalnum from
      // getting a negative char.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(outlook, opportunity_prefers_propagation_then_light_then_the_growing_season) {
  outlook_facts f = calm();
  EXPECT_FALSE(next_opportunity(f));
  // Each later step adds a more preferred opportunity and expects it to replace the previous text.
  // Here 40.2 days is reported as about 40.
  f.days_until_growth_resumes = 40.2;
  EXPECT_EQ(next_opportunity(f), "It starts growing again in about 40 days: feeding resumes then.");
  f.placement = placement_hint{"Sun Room", "S", "Hallway", 30, 95, "bright"};
  EXPECT_EQ(next_opportunity(f), "Sun Room would give it the light it wants.");
  f.propagate_by = "leaf";
  EXPECT_EQ(next_opportunity(f),
            "A good time to propagate it by leaf cuttings: it roots best now.");
}

// The separators '-', ':' and '/' are all read. A run with a four-digit part is passed over for
// the later ratio, and two numbers such as 2-3 are not a ratio.
TEST(feeding_advice, finds_the_ratio_in_free_text) {
  EXPECT_EQ(npk_in("Liquid feed 10-10-10 monthly"), "10-10-10");
  EXPECT_EQ(npk_in("3:1:2 foliage"), "3:1:2");
  EXPECT_EQ(npk_in("NPK 24/8/16"), "24/8/16");
  EXPECT_EQ(npk_in("1000-10-10 then 2-1-2"), "2-1-2");
  EXPECT_EQ(npk_in("every 2-3 weeks"), std::nullopt);
  EXPECT_EQ(npk_in(""), std::nullopt);
}

TEST(feeding_advice, follows_the_profile_the_habit_and_the_schedule) {
  constexpr instant january = 1767268800;  // 2026-01-01 12:00 UTC
  feeding_plan plan;
  plan.interval_days = 14;
  plant p;
  // An empty plant with the dries_out habit gets succulent feed at half strength, and the
  // frequency comes from plan.interval_days.
  const auto succulent = advise_feeding(p, dry_habit::dries_out, plan, {}, false, january);
  EXPECT_EQ(succulent.type, "Cactus and succulent feed, at half strength");
  EXPECT_EQ(succulent.frequency, "Every 14 days");
  EXPECT_FALSE(succulent.is_paused);
  EXPECT_FALSE(succulent.is_liquid);
  EXPECT_TRUE(succulent.recommended_seasons.empty());
  EXPECT_FALSE(succulent.seasonal_adjustment);

  p.fertilizer_type = "Slow-release granules 14-14-14";
  // The pause ends 60 days on, with winter as a rest season. The ratio is read from the fertilizer
  // text, and the other three seasons are recommended.
  plan.paused_until = january + 60 * 86400;
  const auto resting = advise_feeding(p, dry_habit::partly, plan, {season::winter}, false, january);
  EXPECT_EQ(resting.npk, "14-14-14");
  EXPECT_EQ(resting.is_liquid, false);
  EXPECT_TRUE(resting.is_paused);
  EXPECT_EQ(resting.recommended_seasons, (std::vector<std::string>{"spring", "summer", "autumn"}));
  EXPECT_EQ(resting.seasonal_adjustment,
            "Paused while it rests in winter; feeding resumes when it grows again.");

  p.fertilizer_type = "Liquid";
  p.fertilizer_npk = "3-1-2";
  // With no rest season, a 20-day pause is described as the rest after repotting, and
  // fertilizer_npk gives the ratio directly.
  plan.paused_until = january + 20 * 86400;
  const auto repotted = advise_feeding(p, dry_habit::partly, plan, {}, false, january);
  EXPECT_EQ(repotted.npk, "3-1-2");
  EXPECT_EQ(repotted.is_liquid, true);
  EXPECT_EQ(repotted.seasonal_adjustment,
            "Paused for six weeks after repotting, while new roots settle.");
}

}  // namespace
}  // namespace fernholt::model
