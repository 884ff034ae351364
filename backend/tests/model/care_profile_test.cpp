/*
 * Checks that resolve_care chooses the most specific catalogue row that fits a plant's names,
 * species before genus before family, and otherwise falls back to a stated default of 7 days. One
 * lineage of three rows is matched against names in odd case and spacing, with a cultivar, with a
 * placeholder, and with no names at all. trigger_for is checked only for the order of the three
 * drying habits.
 */
#include "model/care_profile.h"

#include <gtest/gtest.h>

namespace fernholt::model {
namespace {

catalogue_entry row(rank level, const char* name, double interval) {
  catalogue_entry e;
  e.level = level;
  e.name = name;
  e.watering_interval_days = interval;
  return e;
}

// Each rank has its own interval, 9, 8 and 7.5, so the interval alone shows which row won.
const std::vector<catalogue_entry> rows = {row(rank::species, "Ficus lyrata", 9),
                                           row(rank::genus, "Ficus", 8),
                                           row(rank::family, "Moraceae", 7.5)};

struct resolve_case {
  const char* scientific_name;
  const char* genus;
  const char* family;
  care_basis basis;
  double interval;
};

class resolves : public ::testing::TestWithParam<resolve_case> {};

TEST_P(resolves, to_the_nearest_known_rank) {
  const auto& c = GetParam();
  const care_profile p = resolve_care(c.scientific_name, c.genus, c.family, rows);
  EXPECT_EQ(p.basis, c.basis) << c.scientific_name;
  EXPECT_EQ(p.entry.watering_interval_days, c.interval) << c.scientific_name;
}

INSTANTIATE_TEST_SUITE_P(
    care_profile, resolves,
    ::testing::Values(resolve_case{"Ficus lyrata", "", "", care_basis::species, 9},
                      resolve_case{"  ficus  LYRATA 'Bambino' ", "", "", care_basis::species, 9},
                      resolve_case{"Ficus elastica", "", "", care_basis::genus, 8},
                      resolve_case{"Ficus", "", "", care_basis::genus, 8},
                      resolve_case{"Searching…", "Ficus", "", care_basis::genus, 8},
                      resolve_case{"Dorstenia foetida", "", "Moraceae", care_basis::family, 7.5},
                      resolve_case{"Unknownia rara", "", "Unknownaceae", care_basis::stated_default,
                                   7},
                      resolve_case{"", "", "", care_basis::stated_default, 7}));

TEST(care_profile, habits_set_the_trigger) {
  // A plant that likes to dry out waits for a lower trigger than one kept evenly moist.
  EXPECT_LT(trigger_for(dry_habit::dries_out), trigger_for(dry_habit::partly));
  EXPECT_LT(trigger_for(dry_habit::partly), trigger_for(dry_habit::evenly_moist));
}

}  // namespace
}  // namespace fernholt::model
