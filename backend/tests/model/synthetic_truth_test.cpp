// The synthetic-truth simulator: plants whose true drying speed is hidden from the model, a
// user who waters when the soil feels dry and logs four waterings in five, and either a noisy
// soil probe (gain and offset errors, dropouts) or hand checks. The model sees only what the
// user and the probe report; the test compares what it learned with the truth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "bundles.h"
#include "model/calibrate.h"
#include "model/civil_time.h"
#include "model/environment.h"
#include "model/replay.h"

namespace fernholt::model {
namespace {

using testing::day_s;
using testing::reference_bundle;

constexpr instant hour_s = 3600;
// Enough plants that one unlucky plant moves a figure by half a point, not by nearly two.
constexpr int plants = 200;

struct outcome {
  double true_factor;
  double learned_factor;
  double next_error_days;
};

// One plant's life: three or more dry-downs, then the model is asked partway into the next.
outcome simulate(unsigned seed, bool probe) {
  std::mt19937 rng(seed);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<>(lo, hi)(rng);
  };
  std::normal_distribution<> normal(0, 1);

  bundle b = reference_bundle();
  const double true_factor = std::exp(uniform(std::log(0.5), std::log(2.0)));
  b.catalogue_matches[0].watering_interval_days = uniform(4, 12);
  b.specimen.created_at = b.now - 58 * day_s;
  // A room whose air changes from day to day, measured by a room sensor the model reads too.
  for (instant t = b.specimen.created_at; t <= b.now + 14 * day_s; t += hour_s) {
    const double day = static_cast<double>(t / day_s);
    b.air.push_back(
        {t, 21 + 3 * std::sin(day * 0.9 + seed), 45 + 12 * std::cos(day * 0.7 + seed), false});
  }

  // The truth runs on the model's own physics with the hidden factor.
  const plant_constants constants{b.catalogue_matches[0].watering_interval_days,
                                  0.4,
                                  1.0,
                                  pot_of(1.5, 15, 1, false),
                                  {},
                                  false,
                                  0};
  const climate env(constants, environment_days(b, day_of(b.specimen.created_at, 0),
                                                day_of(b.now, 0) + 90, false));
  const double gain = uniform(0.8, 1.2);
  const double offset = uniform(-5, 5);
  const double noise = uniform(1, 3);
  const int levels[] = {10, 30, 55, 75, 95};

  double w = 1;
  double wants_water_at = uniform(0.3, 0.5);
  int waterings = 0;
  instant ask_at = 0;
  for (instant t = b.specimen.created_at; t < b.now; t += hour_s / 2) {
    w = dry(w, env.rate(t, true_factor), 0.4, 0.5 / 24);
    if (w <= wants_water_at) {
      w = 1;
      ++waterings;
      if (uniform(0, 1) < 0.8) b.care.push_back({t, care_action::water, std::nullopt});
      wants_water_at = uniform(0.3, 0.5);
      if (waterings == 4) ask_at = t + static_cast<instant>(uniform(0.5, 2.0) * day_s);
    }
    if (ask_at && t >= ask_at) break;
    if (probe && uniform(0, 1) > 0.05) {
      b.soil.push_back({t, gain * 100 * w + offset + noise * normal(rng), false});
    }
    if (!probe && t % (hour_s * 40) == 0) {
      const double felt = 100 * w + 15 * normal(rng);
      int level = levels[0];
      for (int l : levels) {
        if (std::abs(l - felt) < std::abs(level - felt)) level = l;
      }
      b.soil.push_back({t, static_cast<double>(level), true});
    }
  }
  if (ask_at) b.now = ask_at;
  // The room sensor has not read the future: the model forecasts the room from its last week.
  std::erase_if(b.air, [&](const air_reading& a) { return a.at > b.now; });
  const shadow s = calibrate(b);

  // When the true plant reaches the model's trigger, from the moment the model was asked, in the
  // same weather the model forecasts.
  double true_days = 0;
  for (instant t = b.now; w > 0.4 && true_days < 90; t += hour_s / 2, true_days += 0.5 / 24) {
    w = dry(w, env.rate(t, true_factor), 0.4, 0.5 / 24);
  }
  const double predicted_days =
      s.next_watering ? static_cast<double>(*s.next_watering - b.now) / day_s : 1e9;
  return {true_factor, s.depletion_correction_factor, predicted_days - true_days};
}

struct figures {
  double factor_within_15pct;
  double next_within_1_day;
  double next_within_2_days;
};

figures run(bool probe) {
  int factor_ok = 0;
  int one_day = 0;
  int two_days = 0;
  for (unsigned seed = 1; seed <= plants; ++seed) {
    const outcome o = simulate(seed, probe);
    if (std::abs(o.learned_factor / o.true_factor - 1) <= 0.15) ++factor_ok;
    if (std::abs(o.next_error_days) <= 1) ++one_day;
    if (std::abs(o.next_error_days) <= 2) ++two_days;
  }
  return {100.0 * factor_ok / plants, 100.0 * one_day / plants, 100.0 * two_days / plants};
}

TEST(synthetic_truth, a_probe_teaches_the_factor_and_the_date) {
  const figures f = run(true);
  std::printf("probe: factor within 15 %%: %.0f %%, next watering within 1 day: %.0f %%\n",
              f.factor_within_15pct, f.next_within_1_day);
  RecordProperty("factor_within_15pct", std::to_string(f.factor_within_15pct));
  RecordProperty("next_within_1_day", std::to_string(f.next_within_1_day));
  EXPECT_GE(f.factor_within_15pct, 80);
  EXPECT_GE(f.next_within_1_day, 80);
}

TEST(synthetic_truth, hand_checks_and_the_user_rhythm_keep_the_date_close) {
  const figures f = run(false);
  std::printf("no probe: factor within 15 %%: %.0f %%, next watering within 2 days: %.0f %%\n",
              f.factor_within_15pct, f.next_within_2_days);
  RecordProperty("next_within_2_days", std::to_string(f.next_within_2_days));
  // Without a probe the model only learns from coarse finger tests and the logged rhythm, and a
  // watering nobody logged stays unknown until the next check.
  EXPECT_GE(f.next_within_2_days, 70);
}

}  // namespace
}  // namespace fernholt::model
