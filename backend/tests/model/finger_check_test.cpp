// Finger checks: what a word says about the pot, and how the model reads a wet word that the
// care log cannot explain.
#include "model/finger_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "bundles.h"
#include "model/calibrate.h"

namespace fernholt::model {
namespace {

using testing::day_s;
using testing::reference_bundle;

constexpr double words[] = {10, 30, 55, 75, 95};

TEST(finger_check, the_five_words_share_every_level_and_lean_its_way) {
  double wet_before = 0;
  double bone_dry_before = 1;
  for (double w = 0; w <= 1.0001; w += 0.05) {
    double total = 0;
    for (double word : words) total += check_probability(word, w, 0);
    EXPECT_NEAR(total, 1, 0.01) << w;
    EXPECT_GE(check_probability(95, w, 0), wet_before) << w;
    EXPECT_LE(check_probability(10, w, 0), bone_dry_before) << w;
    wet_before = check_probability(95, w, 0);
    bone_dry_before = check_probability(10, w, 0);
  }
  // "Wet" is open at the top: a pot just watered says it more often than a 0.95 reading would.
  EXPECT_GT(check_probability(95, 1, 0), 0.8);
}

// A 7-day plant at reference conditions, watered at the given days before now (each logged
// unless listed), with a check every two days worded from its true moisture.
bundle dried(std::initializer_list<double> watered_days_ago,
             std::initializer_list<double> unlogged_days_ago) {
  bundle b = reference_bundle();
  b.specimen.created_at = b.now - 40 * day_s;
  for (double ago : watered_days_ago) {
    const bool logged = std::find(unlogged_days_ago.begin(), unlogged_days_ago.end(), ago) ==
                        unlogged_days_ago.end();
    if (logged)
      b.care.push_back({b.now - static_cast<instant>(ago * day_s), care_action::water, {}});
  }
  for (double ago = 39.5; ago > 0; ago -= 2) {
    std::optional<double> since;
    for (double w : watered_days_ago) {
      if (w > ago && (!since || w - ago < *since)) since = w - ago;
    }
    if (!since) continue;
    const double w = std::max(0.4, 1 - 0.6 * *since / 7);
    double word = words[0];
    for (double candidate : words) {
      if (std::abs(candidate - 100 * w) < std::abs(word - 100 * w)) word = candidate;
    }
    b.soil.push_back({b.now - static_cast<instant>(ago * day_s), word, true});
  }
  return b;
}

TEST(finger_check, a_moist_word_after_a_dry_one_is_a_watering_nobody_logged) {
  // Watered 5.4 days ago without a log, then felt "Moist" twice: the pot now holds about 0.54,
  // and the balance alone would have it dry since a week.
  const std::initializer_list<double> waterings = {35, 28, 21, 14, 5.4};
  const shadow logged = calibrate(dried(waterings, {}));
  const shadow forgotten = calibrate(dried(waterings, {5.4}));
  ASSERT_TRUE(logged.next_watering && forgotten.next_watering);
  EXPECT_NEAR(forgotten.virtual_moisture, logged.virtual_moisture, 12);
  EXPECT_NEAR(static_cast<double>(*forgotten.next_watering - *logged.next_watering) / day_s, 0,
              1.5);
}

TEST(finger_check, a_forgotten_watering_does_not_make_the_plant_look_slow) {
  const std::initializer_list<double> waterings = {35.4, 28.4, 21.4, 14.4, 7.4};
  const shadow logged = calibrate(dried(waterings, {}));
  const shadow forgotten = calibrate(dried(waterings, {21.4}));
  EXPECT_NEAR(forgotten.depletion_correction_factor / logged.depletion_correction_factor, 1, 0.1);
  EXPECT_NEAR(logged.depletion_correction_factor, 1, 0.15);
}

}  // namespace
}  // namespace fernholt::model
