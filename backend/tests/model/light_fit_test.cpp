// The plant's light where it stands, and a better place, by the collection's light-check rules.
#include "model/light_fit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace fernholt::model {
namespace {

const std::vector<zone> places = {
    {"Hallway", "hallway", false, "low", ""},
    {"Office", "office", false, "", "E"},  // 70 by its window: medium
    {"Living Room", "living_room", false, "high", ""},
    {"Sun Room", "", false, "", "S"},  // 95 in the north, 30 in the south
    {"Bedroom", "bedroom", false, "mixed", ""},
    {"Balcony", "balcony", true, "medium", ""},
    {"Garden", "garden", true, "high", ""},
};

struct fit_case {
  const char* name;
  const char* requirement;
  const char* location;
  bool southern;
  const char* verdict;  // empty: no assessment
  const char* suggested;
  int current_score;
  int suggested_score;
  const char* tier;
};

class light_fit_table : public ::testing::TestWithParam<fit_case> {};

TEST_P(light_fit_table, judges_as_the_light_check_does) {
  const fit_case& c = GetParam();
  const light_fit fit = fit_light(c.requirement, c.location, places, c.southern);
  if (std::string(c.verdict).empty()) {
    EXPECT_FALSE(fit.assessment) << c.name;
  } else {
    ASSERT_TRUE(fit.assessment) << c.name;
    EXPECT_EQ(fit.assessment->verdict, c.verdict) << c.name;
    EXPECT_EQ(fit.assessment->is_sufficient, std::string(c.verdict) == "adequate") << c.name;
    EXPECT_FALSE(fit.assessment->feedback.empty()) << c.name;
  }
  if (std::string(c.suggested).empty()) {
    EXPECT_FALSE(fit.hint) << c.name;
    return;
  }
  ASSERT_TRUE(fit.hint) << c.name;
  EXPECT_EQ(fit.hint->suggested_zone, c.suggested) << c.name;
  EXPECT_EQ(fit.hint->current_score, c.current_score) << c.name;
  EXPECT_EQ(fit.hint->suggested_score, c.suggested_score) << c.name;
  EXPECT_EQ(fit.hint->required_tier, c.tier) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    light_fit, light_fit_table,
    ::testing::Values(
        // Too dim: the brightest place of the same kind that meets the need.
        fit_case{"bright plant in the hallway", "Bright indirect light", "Hallway", false,
                 "insufficient", "Sun Room", 30, 95, "bright"},
        // In the south a south window is the dim side: the high-level room is brightest.
        fit_case{"bright plant in the south", "bright indirect", "hallway", true, "insufficient",
                 "Living Room", 30, 90, "bright"},
        // Too bright: the dimmest place where it fits.
        fit_case{"shade plant in the living room", "Low light, tolerates shade", "Living Room",
                 false, "excessive", "Hallway", 90, 30, "low"},
        fit_case{"medium plant in full sun", "medium", "Living Room", false, "excessive", "Office",
                 90, 70, "medium"},
        // The earliest keyword decides: "low to medium" asks for low light.
        fit_case{"low to medium in the office", "low to medium", "  OFFICE ", false, "excessive",
                 "Hallway", 70, 30, "low"},
        fit_case{"suits its place", "full sun", "Living Room", false, "adequate", "", 0, 0, ""},
        // Outdoor plants move only among outdoor places.
        fit_case{"sun lover on the balcony", "full sun", "balcony", false, "insufficient", "Garden",
                 60, 90, "bright"},
        fit_case{"shade lover in the garden", "shade", "Garden", false, "excessive", "", 0, 0, ""},
        // Unknown need, unknown place, unassigned or unlit: not judged.
        fit_case{"no requirement", "", "Hallway", false, "", "", 0, 0, ""},
        fit_case{"no keyword", "likes a window", "Hallway", false, "", "", 0, 0, ""},
        fit_case{"unassigned", "low", "", false, "", "", 0, 0, ""},
        fit_case{"unknown place", "low", "Attic", false, "", "", 0, 0, ""},
        fit_case{"mixed light and no facing", "low", "Bedroom", false, "", "", 0, 0, ""}),
    [](const auto& row) {
      std::string name = row.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(light_fit, budgets_follow_level_then_mirrored_facing) {
  EXPECT_EQ(light_budget({"", "", false, "", "N"}, true), 95);
  EXPECT_EQ(light_budget({"", "", false, "", "S"}, true), 30);
  EXPECT_EQ(light_budget({"", "", false, "", "NE"}, true), 85);
  EXPECT_EQ(light_budget({"", "", false, "", ""}, false), 55);
  EXPECT_EQ(light_budget({"", "", false, "low", "S"}, false), 30);
  EXPECT_EQ(light_budget({"", "", false, "mixed", "SW"}, false), 85);
  EXPECT_EQ(light_tier({"", "", false, "mixed", "SW"}, false), 3);
  EXPECT_EQ(light_tier({"", "", false, "", "NW"}, false), 1);
  EXPECT_FALSE(light_tier({"", "", false, "", ""}, false));
}

}  // namespace
}  // namespace fernholt::model
