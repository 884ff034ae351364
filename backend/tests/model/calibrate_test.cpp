// Properties of the whole model over generated plants and histories.
#include "model/calibrate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "bundles.h"
#include "model/shadow_json.h"

namespace fernholt::model {
namespace {

using testing::add_room_air;
using testing::add_weather;
using testing::day_s;
using testing::generated_bundle;
using testing::reference_bundle;

// Runs the whole calibration and keeps only the interval, so each call costs a full calibrate;
// tests that need several fields keep the shadow instead.
double interval_of(const bundle& b) { return calibrate(b).current_watering_interval_days; }

TEST(calibrate, a_plant_at_reference_conditions_keeps_its_species_interval) {
  // The reference bundle has no sensors and no weather, and its only catalogue row is a 7-day
  // genus, so a watering logged at exactly now should leave the pot full and the interval
  // unchanged.
  bundle b = reference_bundle();
  b.care.push_back({b.now, care_action::water, std::nullopt});
  const shadow s = calibrate(b);
  EXPECT_EQ(s.virtual_moisture, 100);
  // An exact comparison on a double: at reference conditions no factor may nudge the interval off
  // 7.
  EXPECT_EQ(s.current_watering_interval_days, 7);
  ASSERT_TRUE(s.next_watering);
  // The 0.01-day tolerance is about 14 minutes, so the next watering must land almost exactly
  // seven days after the logged one.
  EXPECT_NEAR(static_cast<double>(*s.next_watering - b.now) / day_s, 7, 0.01);
  // With neither air readings nor weather, the expected source is the model's own estimate.
  EXPECT_EQ(s.depletion_source, "model");
  // The only catalogue row is the Testia genus, so the care basis is expected at genus rank.
  EXPECT_EQ(s.care_basis.rank, "genus");
  EXPECT_EQ(s.moisture_status, "Moist");
}

// Each row changes one thing about a plant and says which way its watering interval must move.
struct direction_case {
  // Appears in failure messages and, once the name generator has sanitised it, in the gtest
  // parameter name.
  const char* name;
  // Applied to the slow copy; after is applied to the fast copy, and both copies start from the
  // same generated bundle.
  std::function<void(bundle&)> before;
  std::function<void(bundle&)> after;
};

class interval_shortens : public ::testing::TestWithParam<direction_case> {};

TEST_P(interval_shortens, when_the_plant_dries_faster) {
  // Every one of the 25 seeds must show the same direction, so the property holds across random
  // pots, soils, latitudes, time zones and care histories, not just one plant.
  for (unsigned seed = 1; seed <= 25; ++seed) {
    bundle slow = generated_bundle(seed);
    // Copied before anything is cleared, so the two sides differ only in what the row's lambdas
    // change.
    bundle fast = slow;
    // Air and weather are cleared on both sides so the generator's random climate cannot decide
    // the comparison; only the row's lambdas add climate back.
    slow.air.clear();
    fast.air.clear();
    slow.weather.clear();
    fast.weather.clear();
    GetParam().before(slow);
    GetParam().after(fast);
    // A strict comparison: if the change leaves the interval equal, the test fails, so each factor
    // must actually move it.
    EXPECT_LT(interval_of(fast), interval_of(slow)) << GetParam().name << ", seed " << seed;
  }
}

// Each row forces the placement it needs, because the generated bundle may be indoor or outdoor at
// random.
INSTANTIATE_TEST_SUITE_P(calibrate, interval_shortens,
                         ::testing::Values(direction_case{"heat",
                                                          [](bundle& b) {
                                                            b.specimen.place = placement::indoor;
                                                            // Both sides at 50 % humidity, so the only
                                                            // difference is 18 against 27 °C.
                                                            add_room_air(b, 18, 50);
                                                          },
                                                          [](bundle& b) {
                                                            b.specimen.place = placement::indoor;
                                                            add_room_air(b, 27, 50);
                                                          }},
                                           direction_case{"dry air",
                                                          [](bundle& b) {
                                                            b.specimen.place = placement::indoor;
                                                            // Same 21 °C on both sides; only humidity changes,
                                                            // 65 % against 25 %.
                                                            add_room_air(b, 21, 65);
                                                          },
                                                          [](bundle& b) {
                                                            b.specimen.place = placement::indoor;
                                                            add_room_air(b, 21, 25);
                                                          }},
                                           direction_case{"light",
                                                          [](bundle& b) {
                                                            b.specimen.place = placement::indoor;
                                                            // Neither light lambda adds air, so these bundles
                                                            // run with no room climate and differ only in
                                                            // room_light.
                                                            b.specimen.room_light = "low";
                                                          },
                                                          [](bundle& b) {
                                                            b.specimen.place = placement::indoor;
                                                            b.specimen.room_light = "high";
                                                          }},
                                           direction_case{"ET0",
                                                          [](bundle& b) {
                                                            b.specimen.place = placement::outdoor;
                                                            // add_weather spreads the daily ET₀ over hourly
                                                            // rows, 1.5 / 24 mm per hour here against 4.5 / 24
                                                            // on the fast side, with no rain on either.
                                                            add_weather(b, 1.5);
                                                          },
                                                          [](bundle& b) {
                                                            b.specimen.place = placement::outdoor;
                                                            add_weather(b, 4.5);
                                                          }},
                                           direction_case{
                                               "fast-draining soil",
                                               [](bundle& b) { b.specimen.soil_multiplier = 1.0; },
                                               [](bundle& b) { b.specimen.soil_multiplier = 1.5; }},
                                           direction_case{"shallow pot",
                                                          [](bundle& b) {
                                                            // Taken as a cylinder, 3 L in an 18 cm pot stands
                                                            // about 11.8 cm deep and 0.6 L in 11 cm about 6.3
                                                            // cm, so the fast pot is both smaller and shallower.
                                                            b.specimen.pot_volume_l = 3;
                                                            b.specimen.pot_diameter_cm = 18;
                                                          },
                                                          [](bundle& b) {
                                                            b.specimen.pot_volume_l = 0.6;
                                                            b.specimen.pot_diameter_cm = 11;
                                                          }}),
                         [](const ::testing::TestParamInfo<direction_case>& row) {
                           // gtest parameter names may hold only letters, digits and underscores,
                           // so "fast-draining soil" becomes fast_draining_soil and "dry air"
                           // dry_air.
                           std::string name = row.param.name;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                               '_');
                           return name;
                         });

TEST(calibrate, the_resting_season_lengthens_the_interval_and_pauses_feeding) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    // Only the latest watering: the user's own rhythm would otherwise teach the model the rest.
    bundle growing = generated_bundle(seed);
    // back() is safe: generated_bundle's watering loop starts 50 days before now, so it always
    // logs at least one watering.
    growing.care = {growing.care.back()};
    // Seasonal care is switched on so that a resting season can count at all.
    growing.profile.seasonal_care = true;
    // An explicit empty list, so whatever date the seed draws, the growing copy names no resting
    // season of its own.
    growing.specimen.dormant_seasons = std::vector<season>{};
    bundle resting = growing;
    // The resting copy names the season that now falls in, judged by the hemisphere of its
    // latitude, so every seed is tested inside its rest.
    resting.specimen.dormant_seasons = std::vector<season>{
        season_at(resting.now, southern_hemisphere(resting.profile.latitude, ""))};
    const shadow r = calibrate(resting);
    EXPECT_GT(r.current_watering_interval_days, interval_of(growing)) << "seed " << seed;
    // The pause must exist and end after now, while the growing copy must carry no pause at all.
    ASSERT_TRUE(r.fertilize_paused_until) << "seed " << seed;
    EXPECT_GT(*r.fertilize_paused_until, resting.now);
    EXPECT_FALSE(calibrate(growing).fertilize_paused_until);
  }
}

TEST(calibrate, moisture_and_scores_stay_in_range) {
  // 200 seeds cover many combinations of placement, light, soil and pot; each bound must hold for
  // every one of them.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    const shadow s = calibrate(generated_bundle(seed));
    EXPECT_GE(s.virtual_moisture, 0) << seed;
    EXPECT_LE(s.virtual_moisture, 100) << seed;
    EXPECT_GE(s.watering_confidence, 0) << seed;
    EXPECT_LE(s.watering_confidence, 1) << seed;
    EXPECT_GT(s.current_watering_interval_days, 0) << seed;
    // Vitality is optional, so its range is only checked when the shadow carries one.
    if (s.vitality_score) {
      EXPECT_GE(*s.vitality_score, 0) << seed;
      EXPECT_LE(*s.vitality_score, 100) << seed;
    }
    // Every generated bundle holds at least one watering, and the test expects a next watering to
    // follow from it.
    EXPECT_TRUE(s.next_watering) << seed;
  }
}

TEST(calibrate, rain_never_lowers_the_moisture) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    bundle dry = generated_bundle(seed);
    // Forced outdoors with weather cleared, so both copies get the same 3 mm/day ET₀ and differ
    // only in 0 against 4 mm of rain per day.
    dry.specimen.place = placement::outdoor;
    dry.weather.clear();
    bundle wet = dry;
    add_weather(dry, 3, 0);
    add_weather(wet, 3, 4);
    const shadow d = calibrate(dry);
    const shadow w = calibrate(wet);
    EXPECT_GE(w.virtual_moisture, d.virtual_moisture) << seed;
    // Dereferenced without an ASSERT, relying on next_watering being present as the range test
    // expects for generated bundles.
    EXPECT_GE(*w.next_watering, *d.next_watering) << seed;
  }
}

TEST(calibrate, undoing_a_watering_gives_back_exactly_the_shadow_before) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    bundle before = generated_bundle(seed);
    // Drops anything logged in the last day, so the watering added an hour ago is the newest event
    // and duplicates nothing.
    std::erase_if(before.care, [&](const care_event& c) { return c.at > before.now - day_s; });
    bundle logged = before;
    logged.care.push_back({before.now - 3600, care_action::water, std::nullopt});
    const auto original = shadow_document(calibrate(before));
    const auto after_log = shadow_document(calibrate(logged));
    // Logging must change the document and must not lower the moisture.
    EXPECT_NE(after_log, original) << seed;
    EXPECT_GE(after_log["virtual_moisture"].get<double>(),
              original["virtual_moisture"].get<double>());
    // pop_back removes exactly the appended watering, and the rebuilt document must then equal the
    // original key for key: calibrate may keep no state between calls.
    logged.care.pop_back();
    EXPECT_EQ(shadow_document(calibrate(logged)), original) << seed;
  }
}

TEST(calibrate, the_same_bundle_gives_the_same_shadow_whatever_its_order) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const bundle b = generated_bundle(seed);
    bundle shuffled = b;
    // Seeded with the loop's seed so that a failing shuffle can be reproduced.
    std::mt19937 rng(seed);
    std::shuffle(shuffled.care.begin(), shuffled.care.end(), rng);
    std::shuffle(shuffled.soil.begin(), shuffled.soil.end(), rng);
    std::shuffle(shuffled.growth.begin(), shuffled.growth.end(), rng);
    const auto first = shadow_document(calibrate(b));
    // Calling twice on the same bundle first checks that calibrate is deterministic, before order
    // is tested.
    EXPECT_EQ(shadow_document(calibrate(b)), first) << seed;
    EXPECT_EQ(shadow_document(calibrate(shuffled)), first) << seed;
  }
}

TEST(calibrate, an_unknown_plant_falls_back_to_the_stated_default) {
  bundle b = reference_bundle();
  // The Testia genus row remains in catalogue_matches, yet the expected rank is default: a row
  // that fits none of the specimen's names is not used.
  b.specimen.scientific_name = "Unknownia rara";
  const shadow s = calibrate(b);
  EXPECT_EQ(s.care_basis.rank, "default");
  bundle family = b;
  catalogue_entry aroids;
  aroids.level = rank::family;
  aroids.name = "Araceae";
  aroids.watering_interval_days = 9;
  family.catalogue_matches = {aroids};
  // The family row counts only once the specimen's family names it, and then the basis is expected
  // at family rank.
  family.specimen.family = "Araceae";
  EXPECT_EQ(calibrate(family).care_basis.rank, "family");
}

TEST(calibrate, a_long_dry_spell_marks_the_plant_critically_dry_and_thirsty) {
  bundle b = reference_bundle();
  // The only watering is 20 days old against a 7-day interval.
  b.care.push_back({b.now - 20 * day_s, care_action::water, std::nullopt});
  const shadow s = calibrate(b);
  EXPECT_EQ(s.moisture_status, "Critically Dry");
  // Which status is expected depends on vitality: critical below 40, otherwise thirsty.
  EXPECT_EQ(s.status, s.vitality_score && *s.vitality_score < 40 ? "critical" : "thirsty");
  ASSERT_TRUE(s.critically_dry_since);
  ASSERT_TRUE(s.next_watering);
  // The next watering is expected 7 days after the old watering, which is 13 days ago, so an
  // overdue date stays in the past and is not moved to now.
  EXPECT_NEAR(static_cast<double>(*s.next_watering - (b.now - 20 * day_s)) / day_s, 7, 0.01);
  ASSERT_TRUE(s.vitality_score);
  EXPECT_LT(*s.vitality_score, 70);
}

TEST(calibrate, a_well_watered_plant_thrives) {
  bundle b = reference_bundle();
  // Ten waterings, from 56 to 2 days ago, every 6 days, so the pot never goes as long as the 7-day
  // interval.
  for (instant t = b.now - 56 * day_s; t <= b.now; t += 6 * day_s) {
    b.care.push_back({t, care_action::water, std::nullopt});
  }
  const shadow s = calibrate(b);
  ASSERT_TRUE(s.vitality_score);
  EXPECT_GE(*s.vitality_score, 90);
  EXPECT_EQ(s.status, "healthy");
}

}  // namespace
}  // namespace fernholt::model

namespace fernholt::model {
namespace {

// The keys the specimen page reads, in the shapes it reads them.
TEST(calibrate, the_shadow_carries_the_pages_foresight_keys) {
  bundle b = testing::reference_bundle();
  // A bright need in a low-level hallway; the other place, the high-level living room facing
  // south, is expected to score 90 against the hallway's 30.
  b.specimen.light_requirement = "Bright indirect light";
  b.specimen.location_text = "Hallway";
  // The expectations below read the NPK ratio 3-1-2 and a liquid form out of this text.
  b.specimen.fertilizer_type = "Liquid foliage feed 3-1-2";
  b.specimen.height_cm = 24;
  b.specimen.leaf_count = 9;
  b.profile.places = {{"Hallway", "hallway", false, "low", ""},
                      {"Living Room", "living_room", false, "high", "S"}};
  for (int d = 1; d <= 12; ++d) {
    // Twelve weekly sizes shrinking going back, from 23.5 cm a week ago to 18 cm 84 days ago, with
    // the leaf count steady at 9.
    b.growth.push_back({b.now / testing::day_s - 7 * d, 24 - 0.5 * d, 9.0});
  }
  // Thirteen waterings every 5 days, from 61 days ago to 1 day ago, keeping the plant well inside
  // its 7-day interval.
  for (int d = 61; d > 0; d -= 5) {
    b.care.push_back({b.now - d * testing::day_s, care_action::water, std::nullopt});
  }
  const auto doc = shadow_document(calibrate(b));

  EXPECT_EQ(doc["lighting_assessment"]["verdict"], "insufficient");
  EXPECT_EQ(doc["lighting_assessment"]["is_sufficient"], false);
  EXPECT_EQ(doc["placement_hint"]["suggested_zone"], "Living Room");
  EXPECT_EQ(doc["placement_hint"]["suggested_facing"], "S");
  EXPECT_EQ(doc["placement_hint"]["current_zone"], "Hallway");
  EXPECT_EQ(doc["placement_hint"]["current_score"], 30);
  EXPECT_EQ(doc["placement_hint"]["suggested_score"], 90);
  EXPECT_EQ(doc["placement_hint"]["required_tier"], "bright");
  EXPECT_EQ(doc["health_trend"]["direction"], "stable");
  EXPECT_TRUE(doc["health_trend"]["observation"].is_string());
  // With the light judged insufficient, the first risk named is expected to concern too little of
  // something.
  EXPECT_TRUE(doc["foresight"]["next_likely_risk"].get<std::string>().starts_with("Too little"))
      << doc["foresight"];
  EXPECT_TRUE(doc["foresight"]["next_opportunity"].is_string());
  EXPECT_EQ(doc["fertilizer_recommendation"]["npk"], "3-1-2");
  EXPECT_EQ(doc["fertilizer_recommendation"]["is_liquid"], true);
  EXPECT_EQ(doc["fertilizer_recommendation"]["is_paused"], false);
  EXPECT_EQ(doc["current_height"], 24);
  EXPECT_EQ(doc["current_leaf_count"], 9);
  const auto& growth = doc["growth_projection"];
  EXPECT_GT(growth["projected_height"].get<double>(), 24);
  // The leaf history is flat at 9, so the projected leaf count stays 9 while the height, rising
  // week on week, grows past 24.
  EXPECT_EQ(growth["projected_leaf_count"], 9);
  EXPECT_EQ(growth["days_simulated"], 90);
  // The projection covers a fixed 90 days from now.
  EXPECT_EQ(growth["projected_date"], iso_time(b.now + 90 * testing::day_s));
  EXPECT_GT(growth["growth_confidence"].get<double>(), 0.5);
}

}  // namespace
}  // namespace fernholt::model
