#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/seasons.h"

namespace fernholt::model {

enum class rank { species, genus, family };

// How far the soil may dry before the plant wants water: right through (succulents), the top
// part (most houseplants), or hardly at all (ferns, bog plants).
enum class dry_habit { dries_out, partly, evenly_moist };

// One row of the species care catalogue.
struct catalogue_entry {
  rank level = rank::genus;
  std::string name;  // "Monstera", "Ficus lyrata", "Araceae"
  double watering_interval_days = 7;
  dry_habit habit = dry_habit::partly;
  std::string light_band;  // low, medium, bright_indirect, full_sun
  double humidity_min_pct = 40;
  double humidity_max_pct = 60;
  double temp_min_c = 10;
  std::vector<season> dormant_seasons;
  std::vector<std::string> propagation_methods;
  std::vector<season> propagation_seasons;
  bool outdoor_baseline = false;  // its interval is for a plant outdoors, not in a room
  std::string source;
};

// Which rank of the catalogue the care profile came from; the shadow says so.
enum class care_basis { species, genus, family, stated_default };
std::string_view care_basis_word(care_basis basis);

struct care_profile {
  care_basis basis = care_basis::stated_default;
  catalogue_entry entry;
};

// The nearest known rank for a plant: its species, else its genus (given, or the first word of
// its name), else its family, else the stated default (a 7-day, medium-light houseplant).
care_profile resolve_care(std::string_view scientific_name, std::string_view genus,
                          std::string_view family, const std::vector<catalogue_entry>& matches);

// The soil fraction left when the plant wants water, by habit.
double trigger_for(dry_habit habit);

}  // namespace fernholt::model
