/*
 * Tests how stored JSON becomes the model's bundle. logged_amount_ml finds a watering amount in a
 * care entry's details or notes. bundle_from_stored reads every section, tolerating older section
 * names and text where numbers are expected, and dropping values it cannot use.
 */
#include "model/bundle_json.h"

#include <gtest/gtest.h>

namespace fernholt::model {
namespace {

using json = nlohmann::json;

// The details, the notes, and the amount expected back, which is nullopt when none should be
// found.
struct amount_case {
  json details;
  json notes;
  std::optional<double> expected;
};

class logged_amount : public ::testing::TestWithParam<amount_case> {};

TEST_P(logged_amount, reads_details_then_the_note) {
  EXPECT_EQ(logged_amount_ml(GetParam().details, GetParam().notes), GetParam().expected);
}

// A numeric or numeric-text amount_ml wins over the note. Otherwise a number followed by ml or mL
// in the note is taken. No amount at all, or an amount of 0, gives nothing.
INSTANTIATE_TEST_SUITE_P(
    bundle_json, logged_amount,
    ::testing::Values(amount_case{{{"amount_ml", 300}}, "420ml", 300.0},
                      amount_case{{{"amount_ml", "240"}}, nullptr, 240.0},
                      amount_case{nullptr, "420ml", 420.0},
                      amount_case{nullptr, "Hydrate · 360 mL", 360.0},
                      amount_case{{{"with_feed", true}}, nullptr, std::nullopt},
                      amount_case{nullptr, "Watered until it drained", std::nullopt},
                      amount_case{{{"amount_ml", 0}}, nullptr, std::nullopt}));

TEST(bundle_json, older_profile_sections_and_catalogue_rows_still_count) {
  // Older shapes exercised here include the "Baselines" and "Physical" sections and numbers stored
  // as text. There is also a lower-case "physical" entry that is not an object.
  const json stored = {
      {"now", 1784116800.4},
      {"specimen",
       {{"scientific_name", "Monstera deliciosa"},
        {"created_at", 1780000000},
        {"dna",
         {{"Baselines", {{"watering_interval", "9"}, {"ideal_temperature_min", 12}}},
          {"Physical", {{"soil_type_id", "74024267-b2c3-4270-894f-c951ccef0593"}}},
          {"physical", "not an object"},
          {"placement_type", "indoor"},
          {"dormancy", {{"dormant_seasons", {"Fall", "winter", "fall", "monsoon"}}}}}},
        {"shadow", {{"health_status", "Diseased"}, {"disease_info", {{"severity", "Moderate"}}}}}}},
      {"room", {{"type", "indoor"}, {"light_level", "high"}, {"facing", "SW"}}},
      {"pot_size", {{"volume_liters", 1.7}, {"diameter_min_cm", 14}, {"diameter_max_cm", 15}}},
      {"profile", {{"latitude", -33.9}, {"utc_offset_s", "36000"}, {"seasonal_care", true}}},
      {"catalogue",
       {{{"rank", "genus"},
         {"name", "Monstera"},
         {"watering_interval_days", "7"},
         {"dry_habit", "partly"},
         {"dormant_seasons", json::array()},
         {"propagation_methods", {"cutting"}},
         {"propagation_seasons", {"spring", "summer"}},
         {"outdoor_baseline", false},
         {"source", "x"}}}},
      {"care",
       {{{"at", 1784000000}, {"action", "water"}, {"notes", "420ml"}},
        {{"at", 1784000001}, {"action", "fertilize"}, {"notes", "500ml"}}}},
      {"soil",
       {{{"at", 1784000002}, {"percent", 55}, {"by_hand", true}},
        {{"at", 1784000003}, {"percent", nullptr}}}},
  };
  const bundle b = bundle_from_stored(stored);
  // The fractional now is truncated to whole seconds.
  EXPECT_EQ(b.now, 1784116800);
  EXPECT_EQ(b.specimen.watering_interval_days, 9.0);
  EXPECT_EQ(b.specimen.temp_min_c, 12.0);
  EXPECT_EQ(b.specimen.soil_multiplier, 0.7);
  EXPECT_EQ(b.specimen.pot_volume_l, 1.7);
  // The diameter is the mean of min and max: (14 + 15) / 2 = 14.5.
  EXPECT_EQ(b.specimen.pot_diameter_cm, 14.5);
  // Season names are read regardless of case, and "fall" means autumn. A repeated name is dropped,
  // and an unknown one such as "monsoon" is ignored.
  EXPECT_EQ(b.specimen.dormant_seasons, (std::vector<season>{season::autumn, season::winter}));
  EXPECT_EQ(b.specimen.room_light, "high");
  EXPECT_EQ(b.specimen.facing, "SW");
  // Health and severity words are lowercased.
  EXPECT_EQ(b.specimen.doctor_health_word, "diseased");
  EXPECT_EQ(b.specimen.disease_severity, "moderate");
  EXPECT_EQ(b.profile.utc_offset_s, 36000);
  EXPECT_TRUE(b.profile.seasonal_care);
  ASSERT_EQ(b.catalogue_matches.size(), 1u);
  EXPECT_EQ(b.catalogue_matches[0].watering_interval_days, 7);
  ASSERT_EQ(b.care.size(), 2u);
  EXPECT_EQ(b.care[0].amount_ml, 420.0);
  EXPECT_EQ(b.care[1].action, care_action::fertilize);
  // The "500ml" note on a fertilize entry yields no amount.
  EXPECT_FALSE(b.care[1].amount_ml);
  // The soil reading with a null percent is dropped.
  ASSERT_EQ(b.soil.size(), 1u);
  EXPECT_TRUE(b.soil[0].by_hand);
}

TEST(bundle_json, an_outdoor_room_makes_an_outdoor_plant_unless_the_profile_says_indoor) {
  // An outdoor room makes the plant outdoor, but a dna placement_type overrides it. With neither,
  // the plant is indoor.
  json stored = {{"specimen", {{"dna", json::object()}}}, {"room", {{"type", "outdoor"}}}};
  EXPECT_EQ(bundle_from_stored(stored).specimen.place, placement::outdoor);
  stored["specimen"]["dna"]["placement_type"] = "indoor";
  EXPECT_EQ(bundle_from_stored(stored).specimen.place, placement::indoor);
  EXPECT_EQ(bundle_from_stored(json::object()).specimen.place, placement::indoor);
}

}  // namespace
}  // namespace fernholt::model
