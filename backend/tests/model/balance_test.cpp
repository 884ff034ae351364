/*
 * Tests the water-balance model. pot_of derives a pot's surface, water store and drying speed, and
 * loss_rate turns a species interval into a daily loss. dry and days_until move a water level
 * forward in time and back. rained, watered and refill_ml add water to a pot. Water levels are
 * fractions of the available store, from 0 to 1.
 */
#include "model/balance.h"

#include <gtest/gtest.h>

namespace fernholt::model {
namespace {

TEST(pot, the_reference_pot_dries_at_the_reference_speed) {
  const pot p = pot_of(1.5, 15, 1, false);
  EXPECT_NEAR(p.geometry_factor, 1.0, 0.02);
  EXPECT_NEAR(p.available_water_ml, 525, 0.5);
  // A 15 cm top gives π × 0.075² ≈ 0.0177 m².
  EXPECT_NEAR(p.surface_m2, 0.0177, 0.0001);
}

TEST(pot, depth_sets_the_speed_and_drainage_the_store) {
  EXPECT_GT(pot_of(0.35, 9, 1, false).geometry_factor, pot_of(12, 29, 1, false).geometry_factor);
  // The store is divided by the third argument: 525 / 1.5 = 350 and 525 / 0.7 = 750.
  EXPECT_NEAR(pot_of(1.5, 15, 1.5, false).available_water_ml, 350, 0.5);
  EXPECT_NEAR(pot_of(1.5, 15, 0.7, false).available_water_ml, 750, 0.5);
  // One measure missing: the other stands in through a tapered pot's shape.
  EXPECT_NEAR(pot_of(std::nullopt, 15, 1, false).available_water_ml,
              pot_of(1.86, 15, 1, false).available_water_ml, 5);
}

TEST(rate, reproduces_the_species_interval_at_reference_conditions) {
  rate_factors f;
  f.interval_days = 7;
  f.trigger = 0.4;
  const double r = loss_rate(f);
  // The rate is (1 − trigger) / interval, here 0.6 / 7 per day, so falling from full to the
  // trigger takes exactly the interval.
  EXPECT_NEAR(r, 0.6 / 7, 1e-12);
  EXPECT_NEAR(*days_until(1.0, 0.4, r, 0.4), 7.0, 1e-9);
}

struct drying_case {
  double w;
  double rate;
  double days;
  double expected;
};

class drying : public ::testing::TestWithParam<drying_case> {};

TEST_P(drying, is_linear_then_slows_below_the_trigger) {
  const auto& c = GetParam();
  EXPECT_NEAR(dry(c.w, c.rate, 0.4, c.days), c.expected, 1e-9);
}

// Above the trigger, the level falls by the rate each day. Below it, the level decays with time
// constant trigger / rate, so 0.4 at 0.1 per day for 4 days ends at 0.4 · e^-1.
INSTANTIATE_TEST_SUITE_P(
    balance, drying,
    ::testing::Values(drying_case{1.0, 0.1, 3, 0.7},                // linear
                      drying_case{1.0, 0.1, 6, 0.4},                // exactly at the trigger
                      drying_case{0.4, 0.1, 4, 0.4 * 0.367879441},  // e^-1 after trigger/rate
                      drying_case{0.1, 0.0, 10, 0.1},               // frozen: nothing moves
                      drying_case{0.0, 0.5, 10, 0.0}));             // never below empty

TEST(balance, drying_and_its_inverse_agree) {
  for (double target : {0.9, 0.4, 0.25, 0.05}) {
    const double days = *days_until(1.0, target, 0.13, 0.4);
    EXPECT_NEAR(dry(1.0, 0.13, 0.4, days), target, 1e-9);
  }
}

TEST(balance, a_shower_barely_waters_a_pot_but_fills_the_ground) {
  const pot potted = pot_of(1.5, 15, 1, false);
  // About 25 mm of rain refill 60 % of a 15 cm pot.
  EXPECT_NEAR(rained(0.4, 25, potted), 0.99, 0.02);
  EXPECT_LT(rained(0.4, 5, potted) - 0.4, 0.15);
  // With the last pot_of argument true, 27 mm lifts the level from 0.4 to full.
  EXPECT_NEAR(rained(0.4, 27, pot_of(std::nullopt, std::nullopt, 1, true)), 1.0, 1e-9);
  EXPECT_EQ(rained(1.0, 40, potted), 1.0);
}

TEST(balance, waterings_fill_by_amount_or_to_full) {
  const pot p = pot_of(1.5, 15, 1, false);
  EXPECT_EQ(watered(0.3, std::nullopt, p), 1.0);
  // 105 mL of a 525 mL store is 0.2, so 0.3 rises to 0.5. Larger amounts stop at full, and no
  // amount means full.
  EXPECT_NEAR(watered(0.3, 105, p), 0.5, 1e-9);
  EXPECT_EQ(watered(0.9, 900, p), 1.0);
  // The page's example: a 2 L pot at the trigger takes about 420 mL before drainage.
  EXPECT_EQ(refill_ml(0.4, pot_of(2, std::nullopt, 1, false)), 480);
}

}  // namespace
}  // namespace fernholt::model
